#pragma once
#include "platform/core/Component.h"

/// How a body moves.
enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };
/// How AddForce applies its vector.
enum class ForceMode2D { Force = 0, Impulse = 1 };

/// A 2D physics body on Box2D. The object's transform follows the body after each step; moving the
/// object's transform teleports the body before the next step. Angles are degrees. The Box2D body is made
/// at the first step after the component arrives; until then velocities and impulses are kept and handed
/// over. Field changes (type, mass, drag, simulated...) take effect at the next step; all calls are safe
/// from physics callbacks. Removing the component (scene.Destroy(component)) leaves the object and its
/// colliders, which then belong to the next body above or become static. Box2D moves a body at most
/// 2 units per step (100 units per second at the default 0.02 s step); faster motion is clipped.
class Rigidbody2D : public Component {
    SF_COMPONENT(Rigidbody2D, Component)
public:
    static constexpr float kMaxMass = 1e6f;  ///< heaviest mass data may give, kilograms
    static constexpr float kMaxDrag =
        1e6f;  ///< largest drag (per second) data may give; drag is never negative
    static constexpr float kMaxGravityScale = 1e6f;  ///< largest gravity factor data may give, either sign

    int bodyType = 0;             ///< 0 dynamic, 1 kinematic, 2 static (data: "bodyType")
    float mass = 1;               ///< kilograms (dynamic bodies)
    float linearDrag = 0;         ///< linear damping, 1/s
    float angularDrag = 0.05f;    ///< angular damping, 1/s
    float gravityScale = 0;       ///< 0 in this top-down game
    bool freezeRotation = false;  ///< the body never rotates from contacts
    bool simulated = true;        ///< off: the body takes no part in physics
    bool bullet = false;          ///< continuous collision for fast bodies
    bool interpolate = false;     ///< accepted for data compatibility; drawing uses the stepped position

    Rigidbody2D() = default;
    /// Copies the fields (a template's body); the copy gets its own Box2D body once in a scene.
    Rigidbody2D(const Rigidbody2D& other);
    /// Removes the Box2D body; the object's colliders stay.
    ~Rigidbody2D() override;

    /// World position of the body, world units (the object's, when game code moved the object since the last
    /// step).
    Vec2 position() const;
    /// Teleports the body (no sweep); use MovePosition for walls to stop it.
    void SetPosition(Vec2 p);
    /// Body rotation about z, degrees (the object's, when game code turned the object since the last step).
    float rotation() const;
    /// Sets the rotation, degrees.
    void SetRotation(float degrees);
    /// Linear velocity, units per second.
    Vec2 velocity() const;
    /// Sets the linear velocity, units per second.
    void SetVelocity(Vec2 v);
    /// Angular velocity, degrees per second.
    float angularVelocity() const;
    /// Sets the angular velocity, degrees per second.
    void SetAngularVelocity(float degPerSecond);
    /// Force in newtons (applied during the next step only) or impulse (velocity changes at once by impulse /
    /// mass). Only dynamic bodies respond.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Torque for the next step, or an angular impulse; both degrees-based: an impulse changes the angular
    /// velocity by torque / inertia degrees per second (at the next step for a body not yet simulated).
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    /// Moves the body to `p` during the next step as a physical move that walls stop; afterwards the body
    /// keeps its own velocity.
    void MovePosition(Vec2 p);
    /// Rotates the body to `degrees` during the next step.
    void MoveRotation(float degrees);
    /// Turns simulation on or off at run time (safe from callbacks: applied before the next step).
    void SetSimulated(bool on);
    /// Changes the body type at run time (applied before the next step).
    void SetBodyType(BodyType type);

    /// Registers the body with the scene's physics world.
    void OnAttached() override;
    /// Data fields: bodyType, mass, linearDrag, angularDrag, gravityScale, freezeRotation, simulated, bullet,
    /// interpolate.
    static void Describe(ClassInfo<Rigidbody2D>& c);

    struct Impl;  ///< the world's record of this body (platform/physics/PhysicsImpl.h)
private:
    Impl* impl_ = nullptr;
    friend class PhysicsWorld;
};
