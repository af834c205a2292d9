#pragma once
#include "platform/core/Component.h"

class SpriteRenderer;

/// The common part of the simple enemies that keep their own small health instead of Enemy's (the
/// standing targets and the light chasers): 20 life, a red flash on every hit, and a death with an
/// explosion and the death sound but no floating numbers, kill count or drops. Kinds with a target
/// marker describe it with DescribeMarker and tick it each frame with TickMarker.
class SimpleEnemy : public Component {
    SF_COMPONENT(SimpleEnemy, Component)
protected:
    float life = 0;

public:
    Ref<GameObject> player;        ///< the player, found at start
    Ref<GameObject> target;        ///< the target-marker object (kinds with a marker)
    Color color;                   ///< sprite colour, restored after a hit flash
    Ref<GameObject> explosion;     ///< death effect template; its copy goes after 1 s
    Ref<GameObject> audioManager;  ///< the sound-effect player, found at start
    int targetedCont = 0;          ///< frames left to show the marker (kinds with a marker)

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

    static void Describe(ClassInfo<SimpleEnemy>& c);

protected:
    /// The start every kind shares: finds the sound player, the player and the sprite; 20 life.
    void FindParts();
    /// A colour drawn at random for the sprite (the standing targets).
    void PaintRandomly();
    /// Counts down the marker frames and shows the marker's sprite while some are left.
    void TickMarker();
    /// Describes the marker's fields and "Targeted" for a kind that has one.
    static void DescribeMarker(ClassInfo<SimpleEnemy>& c);

    Ref<SpriteRenderer> sr;

private:
    void ReturnColor();
};
