#pragma once
#include "platform/core/Math.h"

class Collider2D;
class Rigidbody2D;
class GameObject;

/// A solid contact that began, as delivered to OnCollisionEnter2D of each side.
struct Collision2D {
    Collider2D* collider = nullptr;       ///< the other side's collider
    Collider2D* otherCollider = nullptr;  ///< this side's collider
    GameObject* gameObject = nullptr;     ///< the other side's object (the collider's object)
    Rigidbody2D* rigidbody = nullptr;  ///< the other side's body, or null for a static collider without one
    Vec2 point;                        ///< a contact point in world units
    Vec2 normal;                       ///< contact normal pointing from the other side towards this side
    Vec2 relativeVelocity;             ///< other's velocity minus this side's, units per second
};
