#pragma once
#include "platform/core/Component.h"

class SpriteRenderer;

/// A standing target of random colour that can only be shot; it never hurts the player.
class EnemyController : public Component {
    SF_COMPONENT(EnemyController, Component)
protected:
    float life = 0;
    float speed = 0;

public:
    Ref<GameObject> player;  ///< the player, found at start

protected:
    Ref<SpriteRenderer> sr;

public:
    Color color;                   ///< the random colour drawn at start, restored after a hit flash
    Ref<GameObject> explosion;     ///< death effect template; its copy goes after 1 s
    Ref<GameObject> audioManager;  ///< the sound-effect player, found at start

    void Start() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    /// A hit: life falls by `damage`; death at 0 or below; a red flash either way.
    void GetDamage(float damage);
    /// A critical hit hurts like a plain one.
    void GetCritic(float damage);
    /// Explosion, death sound, object destroyed.
    void Die();
    /// Life left.
    float lifeLeft() const { return life; }

    static void Describe(ClassInfo<EnemyController>& c);

private:
    void ReturnColor();
};
