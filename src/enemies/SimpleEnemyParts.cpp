/*
 * Homing movement and arrow sticking as free functions that keep no state.
 */
#include "enemies/SimpleEnemyParts.h"

#include "platform/core/Core.h"
#include "platform/physics/Rigidbody2D.h"

namespace simple_enemy {

void SteerInto(Rigidbody2D& body, Vec2 target, float rotateSpeed, float speed) {
    const Vec2 d = (target - body.position()).Normalized();
    const Vec2 up = Rotate({0, 1}, body.rotation());
    // The cross product gives the turn its sign: facing up with the target due right yields -1, a
    // full-rate clockwise turn.
    const float sine = up.x * d.y - up.y * d.x;
    body.SetAngularVelocity(rotateSpeed * sine);
    body.SetVelocity(up * speed);
}

void StickArrow(GameObject& enemy, GameObject* other) {
    if (other && other->tag == "Arrow") other->SetParent(&enemy);
}

}  // namespace simple_enemy
