#pragma once
// The physics world's inner state: the Box2D world, the records and the step's events.
// Private to the .cpp files of src/platform/physics, which split its work by seam:
// PhysicsWorld.cpp (the public face and queries), PhysicsBodies.cpp (registration, bodies, the step),
// PhysicsColliders.cpp (shapes and fixtures), PhysicsContacts.cpp (contacts, triggers, callbacks).
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsImpl.h"
#include "platform/physics/PhysicsWorld.h"

using BodyRec = Rigidbody2D::Impl;
using ColliderRec = Collider2D::Impl;

namespace physics_detail {
inline constexpr int kVelocityIterations = 8;
inline constexpr int kPositionIterations = 3;
inline constexpr float kMinMass = 1e-4f;
inline constexpr float kFrameTolerance = 1e-6f;
inline constexpr float kMinRadius = 1e-4f;
inline constexpr float kMinArea = 1e-5f;
inline constexpr float kLongestRay = 1e6f;
// Farthest a shape may reach from its body's origin, scale applied: beyond it Box2D's float sums of area
// and inertia overflow or lose the shape (and it asserts), so such a shape takes no part in physics.
inline constexpr float kMaxShapeExtent = 1e5f;
// Most contacts the world keeps: past it new pairs are not made (one warning), so a heap of thousands of
// overlapping bodies costs bounded time a step instead of millions of contacts.
inline constexpr int32 kMaxContacts = 20000;
// Box2D welds polygon corners closer than this; so does the hull below, to agree with it.
inline constexpr float kWeldDistance = 0.5f * b2_linearSlop;

inline b2Vec2 ToB2(Vec2 v) {
    return {Saturated(v.x), Saturated(v.y)};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

inline ColliderRec* RecOf(b2Fixture* f) {
    return reinterpret_cast<ColliderRec*>(f->GetUserData().pointer);
}

inline int LayerOf(const GameObject* o) {
    return (o->layer >= 0 && o->layer < 32) ? o->layer : 0;
}

inline b2BodyType TypeOf(int bodyType) {
    switch (bodyType) {
        case 1:
            return b2_kinematicBody;
        case 2:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

// Whether a collider takes part right now: enabled, on an active object that is not on its way out, and
// on a simulated body. Queries and callbacks look at this, so a switch made by game code counts at once.
inline bool Takes(const ColliderRec& c) {
    return c.component->enabled() && !c.object->destroyPending() && c.object->activeInHierarchy() &&
           (!c.attachedTo || c.attachedTo->component->simulated);
}

}  // namespace physics_detail

struct PhysicsWorld::State final : public b2ContactListener, public b2ContactFilter {
    // A contact or trigger overlap that began during the step.
    struct Event {
        ColliderRec* a;
        ColliderRec* b;
        bool trigger;
        Vec2 point, normal;  // normal from a towards b
        Vec2 velA, velB;
    };
    // A trigger overlap that lasts: reported every step until Box2D ends the contact (or, for a pair
    // Box2D does not track, until the kinematic pass no longer finds it).
    struct Overlap {
        ColliderRec* a;
        ColliderRec* b;
        b2Contact* contact;  // null for a pair found by the kinematic pass
        uint32_t seen = 0;   // the kinematic pass that last found it
    };

    // Finds triggers overlapping from the fixtures of one kinematic body.
    struct KinematicQuery final : public b2QueryCallback {
        State* state = nullptr;
        ColliderRec* self = nullptr;
        b2Fixture* fixture = nullptr;
        bool ReportFixture(b2Fixture* other) override {
            b2Body* mine = fixture->GetBody();
            b2Body* theirs = other->GetBody();
            if (theirs == mine || theirs->GetType() == b2_dynamicBody) return true;   // Box2D pairs those
            if (theirs->GetType() == b2_kinematicBody && theirs < mine) return true;  // found from that side
            if (!fixture->IsSensor() && !other->IsSensor()) return true;
            ColliderRec* rec = physics_detail::RecOf(other);
            if (!state->layers.Collide(self->layer, rec->layer)) return true;
            if (b2TestOverlap(fixture->GetShape(), 0, other->GetShape(), 0, mine->GetTransform(),
                              theirs->GetTransform())) {
                state->MarkKinematicOverlap(self, rec);
            }
            return true;
        }
    };

    State(PhysicsWorld& owner, const PhysicsLayers& layers);

    ~State() override;

    // --- Box2D callbacks: they only record; game code runs after the step ---

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override;

    void BeginContact(b2Contact* contact) override;

    void EndContact(b2Contact* contact) override;

    // --- Registration ---

    void AddBody(Rigidbody2D& rb);

    void AddCollider(Collider2D& c);

    void RemoveBody(BodyRec* b);

    void RemoveCollider(ColliderRec* c);

    template <class T>
    static void Erase(std::vector<T*>& list, T* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }

    // --- Bringing Box2D up to date with the scene ---

    void SyncBody(BodyRec& b);

    void CreateBody(BodyRec& b);

    // Hands changed public fields of the component to Box2D.
    void ApplySettings(BodyRec& b);

    // Box2D derives mass from density; the game gives the mass itself, so the fixtures' shape only
    // decides the centre and the spread of the mass.
    void ApplyMass(BodyRec& b);

    // The collider's body: the nearest Rigidbody2D on its object or above, found again when bodies come or
    // go or the object changes parent.
    void ResolveOwner(ColliderRec& c);

    // Takes in changes of the collider's fields and of its object's transform relative to its body.
    // Returns true when the shape must be built again.
    bool UpdateShapeKey(ColliderRec& c, const GameObject* bodyObj);

    void SyncCollider(ColliderRec& c);

    // Re-runs the layer filter on the fixture's contacts. Box2D would only pair newly allowed fixtures at
    // the end of the step; a transform set without moving makes it look for pairs at the step's start.
    static void Refilter(b2Fixture& f);

    // Puts (or keeps) the static body of a collider without a Rigidbody2D on its object's transform.
    void PlaceHolder(ColliderRec& c);

    void BadShape(ColliderRec& c, const char* why);

    void BuildFixture(ColliderRec& c, BodyRec* owner, bool trigger);

    // Changes the shape of an existing fixture in place, so that its contacts (and trigger overlaps) go on.
    void RebuildShape(ColliderRec& c);

    void DropFixture(ColliderRec& c);

    // Mass, moves and forces for the coming step, after fixtures are in place.
    void PrepareBody(BodyRec& b, float dt);

    // After the step: ends the step's moves and writes the bodies that moved back to their objects.
    void FinishBody(BodyRec& b);

    void CreatePending();

    void Step(float dt);

    // Box2D pairs fixtures only when one of the bodies is dynamic. A trigger on a kinematic body (a blade an
    // enemy carries) still meets static and kinematic colliders, as game engines usually let it, and a
    // kinematic collider meets static triggers: those pairs are found here after each step.
    void FindKinematicOverlaps();

    void MarkKinematicOverlap(ColliderRec* a, ColliderRec* b);

    // --- Callbacks to the game, after the step ---

    // Calls `fn` on every component of the collider's object and, for a collider on a child, of its body's
    // object, while both colliders still take part (a callback may destroy or switch off either side).
    template <class F>
    static void SendToSide(const ColliderRec& self, const ColliderRec& other, F&& fn) {
        GameObject* targets[2] = {self.object, nullptr};
        if (self.attachedTo && self.attachedTo->object != self.object) targets[1] = self.attachedTo->object;
        for (GameObject* o : targets) {
            if (!o) continue;
            const auto& comps = o->components();
            for (size_t i = 0; i < comps.size(); ++i) {  // index loop: a callback may add components
                if (!physics_detail::Takes(self) || !physics_detail::Takes(other) || o->destroyPending())
                    return;
                fn(*comps[i]);
            }
        }
    }

    static Collision2D MakeCollision(const Event& e, bool sideA);

    void Deliver();

    // --- Queries ---

    void RayCast(Vec2 origin, Vec2 direction, float distance, int layerMask, std::vector<RaycastHit2D>* all,
                 RaycastHit2D* first, bool createPending = true);

    PhysicsWorld& self;
    const PhysicsLayers& layers;
    b2World world;
    std::vector<std::unique_ptr<BodyRec>> bodies;
    std::vector<std::unique_ptr<ColliderRec>> colliders;
    std::vector<BodyRec*> freshBodies;
    std::vector<ColliderRec*> freshColliders;
    uint64_t bodyGeneration = 1;
    uint32_t layerVersion = 0;
    std::vector<Event> events;
    std::vector<Overlap> overlaps;
    std::vector<Overlap> stayScratch;
    std::vector<BodyRec*> followers;   // resting bodies on child objects, carried along after the step
    std::vector<BodyRec*> kinematics;  // live kinematic bodies with fixtures, for the kinematic pass
    size_t kinematicPairs = 0;         // overlaps found by the kinematic pass
    uint32_t overlapStamp = 0;
    size_t fixtures = 0;
    int64_t steps = 0;
    bool stepping = false;
};
