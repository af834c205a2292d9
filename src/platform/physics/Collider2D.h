#pragma once
#include <vector>

#include "platform/core/Component.h"

class Rigidbody2D;

/// Largest size, radius, corner or offset data may give a collider, in its object's units. At run time a
/// shape whose scaled extent leaves what the physics engine handles takes no part in physics (one warning).
inline constexpr float kMaxColliderSize = 1e4f;

/// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or above it;
/// without one it is static. The object's scale (and its place relative to the body, for a collider on a
/// child) is applied. Changes of `enabled`, `isTrigger`, the shape fields, the object's layer, scale or
/// active flag take effect at the next step; all are safe from physics callbacks. Contacts and triggers
/// are reported to the components of the collider's object and, for a collider on a child, of the body's
/// object too (enabled or not, like named messages). Solid contacts need a dynamic body on one side;
/// trigger reports need a dynamic or kinematic body on one side (static against static never meets).
class Collider2D : public Component {
    SF_COMPONENT(Collider2D, Component)
public:
    bool isTrigger = false;  ///< reports overlaps instead of colliding
    Vec2 offset;             ///< centre offset in the object's local units
    float friction = 0.4f;   ///< surface friction
    float bounciness = 0;    ///< restitution 0..1

    Collider2D() = default;
    /// Copies the fields (a template's collider); the copy builds its own shape once in a scene.
    Collider2D(const Collider2D& other);
    /// Removes the shape from the physics world.
    ~Collider2D() override;

    /// The body this collider belongs to, or null.
    Rigidbody2D* attachedRigidbody() const;
    /// Shorthand for the collider's object's tag.
    const std::string& tag() const;
    /// Makes it a trigger or a solid at run time.
    void SetTrigger(bool on);
    /// Rebuilds the shape at the next step (changes of the fields and of the scale are also noticed by
    /// themselves).
    void Refresh();

    /// Registers the collider with the scene's physics world.
    void OnAttached() override;
    /// Data fields: isTrigger, offset, friction, bounciness.
    static void Describe(ClassInfo<Collider2D>& c);

    struct Impl;  ///< the world's record of this collider (platform/physics/PhysicsImpl.h)
protected:
    Impl* impl_ = nullptr;
    friend class PhysicsWorld;
};

/// An axis-aligned box in the object's local frame.
class BoxCollider2D : public Collider2D {
    SF_COMPONENT(BoxCollider2D, Collider2D)
public:
    Vec2 size{1, 1};  ///< width and height in local units
    /// Data field: size.
    static void Describe(ClassInfo<BoxCollider2D>& c);
};

/// A circle.
class CircleCollider2D : public Collider2D {
    SF_COMPONENT(CircleCollider2D, Collider2D)
public:
    float radius = 0.5f;  ///< radius in local units (scaled by the larger of x and y scale)
    /// Data field: radius.
    static void Describe(ClassInfo<CircleCollider2D>& c);
};

/// A convex polygon (up to 8 points, counter-clockwise; other input is made convex).
class PolygonCollider2D : public Collider2D {
    SF_COMPONENT(PolygonCollider2D, Collider2D)
public:
    std::vector<Vec2> points;  ///< corners in local units
    /// Data field: points.
    static void Describe(ClassInfo<PolygonCollider2D>& c);
};
