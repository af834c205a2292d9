#pragma once
// The records the physics world keeps for each body and collider component.
// Private to the .cpp files of src/platform/physics: nothing outside this folder includes it.
// Box2D types appear only as forward-declared pointers; Box2D headers stay in the .cpp files.
#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

class b2Body;
class b2Fixture;
class PhysicsWorld;

/// Largest magnitude of any number handed to Box2D (coordinates, velocities, forces, damping). Beyond it
/// Box2D's own sums and squares overflow to infinity and trip its assertions; no game value comes near.
inline constexpr float kMaxBox2DValue = 1e9f;

/// `v` within ±limit, and 0 for a value that is not a number: what a script's wild value becomes before it
/// reaches Box2D.
inline float Saturated(float v, float limit = kMaxBox2DValue) {
    if (!(v == v)) return 0.0f;
    return v < -limit ? -limit : v > limit ? limit : v;
}

/// What the world knows about one Rigidbody2D.
struct Rigidbody2D::Impl {
    PhysicsWorld* world = nullptr;     ///< the owning world
    Rigidbody2D* component = nullptr;  ///< the component
    GameObject* object = nullptr;      ///< its object
    b2Body* body = nullptr;            ///< created at the first step (or query) after the component arrived
    size_t slot = 0;                   ///< index in the world's body list
    std::vector<Collider2D::Impl*> colliders;  ///< colliders whose fixtures sit on this body
    bool live = false;                         ///< simulated, on an active object that is not being destroyed
    bool massDirty = true;                     ///< fixtures or mass changed: mass data must be set again

    // Settings as last handed to Box2D, to notice changes of the public fields.
    int type = -1;
    float mass = 0, linearDrag = 0, angularDrag = 0, gravityScale = 0;
    bool freezeRotation = false, bullet = false;

    // The object transform as the physics last left it: any other value means game code moved it.
    Vec2 syncedPos;
    float syncedRot = 0;  ///< degrees
    // The body transform right before the step, to tell bodies the step moved.
    float preX = 0, preY = 0, preAngle = 0;

    // Requests for the next step.
    bool moveRequested = false, rotateRequested = false;
    Vec2 moveTarget;
    float rotateTarget = 0;  ///< degrees
    Vec2 force;
    float torque = 0;          ///< degrees-based torque for the next step
    float angularImpulse = 0;  ///< degrees-based impulse waiting for the body's inertia
    // The velocity while there is no Box2D body yet.
    Vec2 velocity;
    float angularVelocity = 0;  ///< degrees per second

    // During a step with a move: the velocity the body goes back to afterwards.
    bool moving = false, rotating = false;
    Vec2 ownVelocity;
    float ownAngularVelocity = 0;  ///< radians per second
};

/// The kind of shape a collider builds.
enum class ColliderShape : uint8_t { Box, Circle, Polygon };

/// What the world knows about one collider.
struct Collider2D::Impl {
    PhysicsWorld* world = nullptr;    ///< the owning world
    Collider2D* component = nullptr;  ///< the component
    GameObject* object = nullptr;     ///< its object
    ColliderShape shape = ColliderShape::Box;
    size_t slot = 0;  ///< index in the world's collider list

    // The body it belongs to: the nearest Rigidbody2D on its object or above (null: static).
    Rigidbody2D::Impl* owner = nullptr;
    uint64_t ownerGeneration = 0;  ///< body generation the owner was found in (0: look again)
    GameObject* parent = nullptr;  ///< the object's parent when the owner was found

    // Box2D state.
    Rigidbody2D::Impl* attachedTo = nullptr;  ///< the body the fixture sits on (null: on `holder`)
    b2Body* holder = nullptr;                 ///< own static body of a collider without a Rigidbody2D
    b2Fixture* fixture = nullptr;
    bool trigger = false;  ///< sensor flag the fixture was built with
    int layer = 0;         ///< layer the fixture filters with
    float friction = 0, bounciness = 0;
    Vec2 holderPos;  ///< object transform the holder was placed at
    float holderRot = 0;

    // What the current shape was built from; a change rebuilds it in place.
    bool refresh = true;           ///< Refresh() was asked for, or the shape is new
    bool badShape = false;         ///< the last build was degenerate (warned once)
    bool fastFrame = false;        ///< `frame` depends only on the root object's scale and tilt
    Vec2 keyScale{1, 1}, keyTilt;  ///< root object's local scale and x/y rotation for `fastFrame`
    Affine2 frame;                 ///< collider object's local units to body coordinates
    Vec2 offset, size;
    float radius = 0;
    std::vector<Vec2> points;
};
