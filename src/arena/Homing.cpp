/*
 * Steers through velocities only, leaving the movement itself to the physics body.
 */
#include "arena/Homing.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace homing {

Vec2 Up(const GameObject& object) {
    return Rotate({0, 1}, object.rotation());
}

void Turn(Rigidbody2D& body, const GameObject& object, Vec2 target, float rotateSpeed) {
    const Vec2 direction = (target - body.position()).Normalized();
    const Vec2 up = Up(object);
    // Heading (0, 1) with the target toward (1, 0) gives 1, a full-rate clockwise turn; a target
    // straight behind gives 0.
    const float turn = direction.x * up.y - direction.y * up.x;  // z of direction x up
    body.SetAngularVelocity(-turn * rotateSpeed);
}

void Forward(Rigidbody2D& body, const GameObject& object, float speed) {
    body.SetVelocity(Up(object) * speed);
}

}  // namespace homing
