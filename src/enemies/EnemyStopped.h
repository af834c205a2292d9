#pragma once
#include "platform/core/Component.h"

class SpriteRenderer;

/// A standing target of random colour that hurts the player on every touch and survives it.
class EnemyStopped : public Component {
    SF_COMPONENT(EnemyStopped, Component)
protected:
    float life = 0;
    float speed = 0;

public:
    Ref<GameObject> player;  ///< the player, found at start
    Ref<GameObject> target;  ///< the target-marker object

protected:
    Ref<SpriteRenderer> sr;

public:
    Color color;                   ///< the random colour drawn at start, restored after a hit flash
    Ref<GameObject> explosion;     ///< death effect template; its copy goes after 1 s
    Ref<GameObject> audioManager;  ///< the sound-effect player, found at start
    int targetedCont = 0;          ///< frames left to show the marker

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
    /// Life left.
    float lifeLeft() const { return life; }

    static void Describe(ClassInfo<EnemyStopped>& c);

private:
    void ReturnColor();
};
