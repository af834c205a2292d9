#pragma once
#include "platform/core/Component.h"

class Rigidbody2D;
class SpriteRenderer;

/// A light chaser with its own small health: steers into the player and dies on touch, hurting it.
/// No floating numbers, kill count or drops.
class ChaserAngle : public Component {
    SF_COMPONENT(ChaserAngle, Component)
protected:
    float life = 0;

public:
    Ref<GameObject> player;  ///< the player, found at start
    Ref<GameObject> target;  ///< the target-marker object
    Ref<Rigidbody2D> rb;     ///< own body, found at start

protected:
    Ref<SpriteRenderer> sr;

public:
    Color color;                             ///< sprite colour at start, restored after a hit flash
    Ref<GameObject> explosion;               ///< death effect template; its copy goes after 1 s
    Ref<GameObject> impulseEffectContainer;  ///< unused by this kind
    Ref<GameObject> audioManager;            ///< the sound-effect player, found at start
    int targetedCont = 0;                    ///< frames left to show the marker
    float directionToPlayer = 0;             ///< unused by this kind

protected:
    float temporalX = 0;
    float temporalY = 0;
    int cont = 0;

public:
    Ref<GameObject> impulsePoint;  ///< unused by this kind
    float auxX = 0;                ///< unused
    float auxY = 0;                ///< unused
    float auxZ = 0;                ///< unused

protected:
    Ref<GameObject> playerTransform;

public:
    float rotateSpeed = 0;  ///< steering rate, degrees per second at a right angle
    float speed = 0;        ///< forward speed, units per second

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    /// A hit: life falls by `damage`; death at 0 or below; a red flash either way.
    void GetDamage(float damage);
    /// A critical hit hurts like a plain one.
    void GetCritic(float damage);
    /// Explosion, death sound, object destroyed.
    void Die();
    /// Shows the marker for this and the next two frames.
    void Targeted();
    /// Life left.
    float lifeLeft() const { return life; }

    static void Describe(ClassInfo<ChaserAngle>& c);

private:
    void ReturnColor();
};
