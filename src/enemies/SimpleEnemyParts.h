#pragma once
#include "platform/core/Component.h"

class Rigidbody2D;

// Steps that Chaser (an Enemy) shares with the simple enemies (SimpleEnemy), which have no common
// base with it.
namespace simple_enemy {

/// Steers a body into a target: turns at `rotateSpeed` times the sine of the angle from its y axis to
/// the target and runs along its y axis at `speed`.
void SteerInto(Rigidbody2D& body, Vec2 target, float rotateSpeed, float speed);
/// Makes an arrow that hit `enemy` its child, so it sticks in it and leaves with it.
void StickArrow(GameObject& enemy, GameObject* other);

}  // namespace simple_enemy
