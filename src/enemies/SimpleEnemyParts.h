#pragma once
#include "platform/core/Component.h"

class Random;
class Rigidbody2D;
class SpriteRenderer;

// Steps shared by the simple enemy kinds, kept as free functions so that each kind stays its own
// small component.
namespace simple_enemy {

/// Steers a body into a target: turns at `rotateSpeed` times the sine of the angle from its y axis to
/// the target and runs along its y axis at `speed`.
void SteerInto(Rigidbody2D& body, Vec2 target, float rotateSpeed, float speed);
/// Makes an arrow that hit `enemy` its child, so it sticks in it and leaves with it.
void StickArrow(GameObject& enemy, GameObject* other);
/// Counts down the marker frames and shows the marker's sprite while some are left.
void TickMarker(int& targetedCont, const Ref<GameObject>& marker);
/// The standalone death: an explosion that goes after 1 s, the death sound, the object destroyed.
/// A second death of the same object in the same frame does nothing.
void Die(Component& self, const Ref<GameObject>& explosion, const Ref<GameObject>& audioManager);
/// A colour with red, green and blue each a random real from 0 to 1, fully opaque.
Color RandomColor(Random& random);
/// Sends the hurt sound "Hurt1" to the kind's sound player.
void HurtSound(const Component& self, const Ref<GameObject>& audioManager);
/// The hit flash: the sprite turns red and the kind's "ReturnColor" restores it 0.05 s later.
void Flash(Component& self, SpriteRenderer* sr);
/// A standalone kind's hit: lowers `life`, dies through `die` at 0 or below, otherwise plays the hurt
/// sound, and flashes either way.
template <class DieFn>
void TakeHit(Component& self, float& life, float damage, const Ref<GameObject>& audioManager,
             SpriteRenderer* sr, DieFn die) {
    life -= damage;
    if (life <= 0) {
        die();
    } else {
        HurtSound(self, audioManager);
    }
    Flash(self, sr);
}

}  // namespace simple_enemy
