#pragma once
#include "platform/core/Component.h"

class Rigidbody2D;
class SpriteRenderer;

/// A leaper: faces the player every frame and leaps at it every 80 frames; dies on touch, hurting it.
class ChaserJump : public Component {
    SF_COMPONENT(ChaserJump, Component)
protected:
    float life = 0;
    float speed = 0;

public:
    Ref<GameObject> player;  ///< the player, found at start
    Ref<GameObject> target;  ///< the target-marker object
    Ref<Rigidbody2D> rb;     ///< own body, found at start

protected:
    Ref<SpriteRenderer> sr;

public:
    Color color;                             ///< sprite colour at start, restored after a hit flash
    Ref<GameObject> explosion;               ///< death effect template; its copy goes after 1 s
    Ref<GameObject> impulseEffectContainer;  ///< leap effect template
    Ref<GameObject> audioManager;            ///< the sound-effect player, found at start
    int targetedCont = 0;                    ///< frames left to show the marker
    float direction = 0;                     ///< angle to the player, degrees

protected:
    float temporalX = 0;
    float temporalY = 0;
    int cont = 0;

public:
    Ref<GameObject> impulsePoint;  ///< where the leap effect appears
    float auxX = 0;                ///< unused
    float auxY = 0;                ///< unused
    float auxZ = 0;                ///< unused

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    /// A hit: life falls by `damage`; death at 0 or below; a red flash either way.
    void GetDamage(float damage);
    /// A critical hit hurts like a plain one.
    void GetCritic(float damage);
    /// Explosion, death sound, object destroyed.
    void Die();
    /// Shows the marker for this and the next two frames.
    void Targeted();
    /// A rocket's blast: dies.
    void Exploit();
    /// Life left.
    float lifeLeft() const { return life; }

    static void Describe(ClassInfo<ChaserJump>& c);

private:
    void Aim();
    void Leap();
    void ReturnColor();
};
