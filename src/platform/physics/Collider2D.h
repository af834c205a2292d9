#pragma once
#include <vector>

#include "platform/core/Component.h"

class Rigidbody2D;

/// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or above it;
/// without one it is static. The object's scale is applied. Toggling `enabled` takes effect at the next step.
class Collider2D : public Component {
    SF_COMPONENT(Collider2D, Component)
public:
    bool isTrigger = false;  ///< reports overlaps instead of colliding
    Vec2 offset;             ///< centre offset in the object's local units
    float friction = 0.4f;   ///< surface friction
    float bounciness = 0;    ///< restitution 0..1

    Collider2D() = default;
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    /// The body this collider belongs to, or null.
    Rigidbody2D* attachedRigidbody() const;
    /// Shorthand for the collider's object's tag.
    const std::string& tag() const;
    /// Makes it a trigger or a solid at run time.
    void SetTrigger(bool on);
    /// Rebuilds the shape after a change of size, offset or the object's scale.
    void Refresh();

    void OnAttached() override;
    static void Describe(ClassInfo<Collider2D>& c);

    struct Impl;  ///< Box2D state, defined in the physics .cpp files
protected:
    Impl* impl_ = nullptr;
    friend class PhysicsWorld;
};

/// An axis-aligned box in the object's local frame.
class BoxCollider2D : public Collider2D {
    SF_COMPONENT(BoxCollider2D, Collider2D)
public:
    Vec2 size{1, 1};  ///< width and height in local units
    static void Describe(ClassInfo<BoxCollider2D>& c);
};

/// A circle.
class CircleCollider2D : public Collider2D {
    SF_COMPONENT(CircleCollider2D, Collider2D)
public:
    float radius = 0.5f;  ///< radius in local units (scaled by the larger of x and y scale)
    static void Describe(ClassInfo<CircleCollider2D>& c);
};

/// A convex polygon (up to 8 points, counter-clockwise; other input is made convex).
class PolygonCollider2D : public Collider2D {
    SF_COMPONENT(PolygonCollider2D, Collider2D)
public:
    std::vector<Vec2> points;  ///< corners in local units
    static void Describe(ClassInfo<PolygonCollider2D>& c);
};
