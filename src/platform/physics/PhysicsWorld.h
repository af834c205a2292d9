#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

class Scene;

/// The Box2D world of one scene, installed as a scene service by PhysicsSystem.
///
/// Components register when they land on an object of the scene; their Box2D bodies and fixtures are
/// made at the next step (or query), from the fields and transforms as they are then. Each step first
/// brings Box2D up to date with the scene (objects switched on or off, colliders enabled or disabled,
/// changed fields, transforms moved by game code, moves and forces asked for), then runs the Box2D step,
/// writes the bodies' transforms back to their objects and delivers the contact and trigger callbacks.
/// Game code never runs while Box2D is locked: every callback comes after the Box2D step.
class PhysicsWorld {
public:
    /// Makes an empty world and takes in any physics components the scene already holds. `layers` (names,
    /// collision matrix, trigger queries) must outlive the world: the physics backend's, for every scene.
    PhysicsWorld(Scene& scene, const PhysicsLayers& layers);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Runs one physics step of `dt` seconds and then its callbacks. Do not call from a physics callback.
    void Step(float dt);

    /// The first solid collider (see Physics2D for triggers) along the ray, or an empty hit.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask);
    /// Appends every hit along the ray to `out`, nearest first. With `createPending` false, bodies waiting to
    /// be created are left for the next step (and not seen), so the query changes nothing.
    void RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask,
                    std::vector<RaycastHit2D>& out, bool createPending = true);
    /// Appends every collider overlapping the circle to `out`.
    void OverlapCircleAll(Vec2 center, float radius, int layerMask, std::vector<Collider2D*>& out);

    /// Builds the Box2D bodies and fixtures of components that arrived since the last step.
    void CreatePending();
    /// The number of Box2D bodies, static holders of body-less colliders included.
    size_t boxBodyCount() const;
    /// The number of Box2D fixtures (built shapes).
    size_t fixtureCount() const;
    /// The number of Box2D contacts: pairs of fixtures whose boxes touch (at most 20000, see ShouldCollide).
    size_t contactCount() const;
    /// The number of trigger overlaps currently reported every step.
    size_t overlapCount() const;
    /// Physics steps run by this world.
    int64_t stepCount() const;
    /// The layer names and collision matrix the world filters by.
    const PhysicsLayers& layers() const;

    /// Registers a body component (from Rigidbody2D::OnAttached).
    void AddBody(Rigidbody2D& body);
    /// Forgets a body component; its colliders fall to the next body above or become static.
    void RemoveBody(Rigidbody2D::Impl* impl);
    /// Registers a collider component (from Collider2D::OnAttached).
    void AddCollider(Collider2D& collider);
    /// Forgets a collider component and destroys its fixture.
    void RemoveCollider(Collider2D::Impl* impl);

    struct State;  ///< Box2D world, records and the step's events, defined in the .cpp

private:
    static Rigidbody2D::Impl*& ImplOf(Rigidbody2D& rb) { return rb.impl_; }
    static Collider2D::Impl*& ImplOf(Collider2D& c) { return c.impl_; }
    std::unique_ptr<State> s_;
};
