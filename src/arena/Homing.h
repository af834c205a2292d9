#pragma once
#include "platform/core/Math.h"

class GameObject;
class Rigidbody2D;

// The pickups' guided flight: turn toward the target in proportion to the sine of the angle between
// heading and target, and always fly forward along the object's own up direction.
namespace homing {

/// The object's up direction (its local y axis in the world).
Vec2 Up(const GameObject& object);
/// Turns the body toward `target` at `rotateSpeed` times the sine of the angle off it (degrees per second).
void Turn(Rigidbody2D& body, const GameObject& object, Vec2 target, float rotateSpeed);
/// Sets the body's velocity to the object's up direction times `speed`.
void Forward(Rigidbody2D& body, const GameObject& object, float speed);

}  // namespace homing
