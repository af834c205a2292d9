#pragma once
#include <string>

#include "platform/core/Core.h"

class RocketController;
class ShooterBullet;

// Small steps the boss routines share: copying a launcher's template, replaying the
// gun's recoil and quieting a copy's child effects.
namespace bosssteps {

/// Copies `tpl` at `position` turned by `rotationZ` degrees; null when the template is unset.
GameObject* Copy(ShooterBullet& self, const Ref<GameObject>& tpl, Vec3 position, float rotationZ);
/// The rocket component of a copy (null for a missing copy or a template without one).
RocketController* RocketOf(GameObject* copy);
/// Plays the animation state `state` on `target` from its beginning (no-op without an Animator).
void PlayFromStart(GameObject* target, const std::string& state);
/// Sets the playback speed of `target`'s Animator.
void SetAnimationSpeed(GameObject* target, float speed);
/// Stops every particle effect among the children of `copy` (the rocket's smoke stays off).
void StopChildEffects(GameObject* copy);
/// Sets the colour of the copy's own sprite, or of its first sprite below when it has none.
void Tint(GameObject* copy, Color color);
/// Turns `target` (and its body, when it has one) to `degrees`.
void TurnTo(GameObject* target, float degrees);
/// Moves the boss `share` (0..1) of the remaining way to `spot`, body and transform together.
void StepToward(ShooterBullet& self, Vec3 spot, float share);

}  // namespace bosssteps
