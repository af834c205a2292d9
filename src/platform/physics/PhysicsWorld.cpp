/*
 * Answers ray and circle queries against a scene's Box2D world and passes the other public calls
 * on to the State that holds the world and its records. A query normally has waiting bodies and
 * fixtures built first, then Box2D calls back with candidate fixtures. Each callback goes from the
 * fixture to its collider record and drops triggers the layer table excludes, layers outside the
 * mask and colliders that Takes rejects. Hits go into the caller's vector or a single result, and
 * the destructor cuts the components' links to their records.
 */
#include "platform/physics/PhysicsWorldState.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"

using namespace physics_detail;

namespace {
// Collects ray hits that pass the layer mask and the trigger rule.
class RayCollector final : public b2RayCastCallback {
public:
    RayCollector(uint32_t mask, float length, bool hitTriggers, std::vector<RaycastHit2D>* all)
        : mask_(mask), length_(length), hitTriggers_(hitTriggers), all_(all) {}

    // The return value steers Box2D: -1 ignores the fixture, a fraction shortens the ray to that
    // point, and 1 keeps the full length. Reports come in no fixed order, so the nearest hit is
    // found by clipping rather than by stopping at the first report.
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        const ColliderRec* c = RecOf(f);
        // The mask is unsigned so that layer 31, the sign bit of an int, shifts down cleanly. A
        // mask of 256 lets only layer 8 through, and -1 lets all 32 through.
        if ((f->IsSensor() && !hitTriggers_) || !((mask_ >> LayerOf(c->object)) & 1u) || !Takes(*c))
            return -1;
        // The fraction is relative to the full ray even after clipping, so 0.25 on a ray of length
        // 10 gives a distance of 2.5.
        RaycastHit2D hit{c->component, c->object, FromB2(point), FromB2(normal), fraction * length_};
        if (!all_) {
            first = hit;  // the ray is clipped here, so every later report is nearer
            return fraction;
        }
        all_->push_back(hit);
        return 1;
    }

    RaycastHit2D first;

private:
    uint32_t mask_;
    float length_;
    bool hitTriggers_;
    std::vector<RaycastHit2D>* all_;
};
}  // namespace

PhysicsWorld::State::State(PhysicsWorld& owner, const PhysicsLayers& layerTable)
    : self(owner), layers(layerTable), world(b2Vec2(0, 0)) {
    world.SetContactListener(this);
    world.SetContactFilter(this);
    // Sleeping bodies miss triggers that appear on them and teleports next to them; the game has few
    // bodies, so every body stays awake.
    world.SetAllowSleeping(false);
    layerVersion = layers.version();
    events.reserve(256);
    overlaps.reserve(64);
    stayScratch.reserve(64);
}

PhysicsWorld::State::~State() {
    world.SetContactListener(nullptr);
    // A component may outlive the world, so its link is nulled here to keep it from pointing at a
    // record that is gone.
    for (auto& b : bodies) ImplOf(*b->component) = nullptr;
    for (auto& c : colliders) ImplOf(*c->component) = nullptr;
}

void PhysicsWorld::State::RayCast(Vec2 origin, Vec2 direction, float distance, int layerMask,
                                  std::vector<RaycastHit2D>* all, RaycastHit2D* first, bool createPending) {
    if (createPending) CreatePending();
    const Vec2 dir = direction.Normalized();
    // Written as a negated comparison so that a NaN distance is rejected along with zero and
    // negative ones.
    if (!(distance > 0) || dir.SqrLength() == 0 || !std::isfinite(origin.x) || !std::isfinite(origin.y)) {
        return;
    }
    // Clamped before the collector is made, because hit distances are scaled by the same length
    // the ray is cast with.
    distance = std::min(distance, kLongestRay);
    RayCollector collector(static_cast<uint32_t>(layerMask), distance, layers.queriesHitTriggers(), all);
    world.RayCast(&collector, ToB2(origin), ToB2(origin + dir * distance));
    if (first) *first = collector.first;
}

PhysicsWorld::PhysicsWorld(Scene& scene, const PhysicsLayers& layers)
    : s_(std::make_unique<State>(*this, layers)) {
    // Components attached before the world existed (a system added to a running scene).
    for (const auto& o : scene.objects()) {
        for (const auto& c : o->components()) {
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get())) s_->AddBody(*rb);
        }
    }
    for (const auto& o : scene.objects()) {
        for (const auto& c : o->components()) {
            if (auto* col = dynamic_cast<Collider2D*>(c.get())) s_->AddCollider(*col);
        }
    }
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) {
    s_->Step(dt);
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    RaycastHit2D hit;
    s_->RayCast(origin, direction, distance, layerMask, nullptr, &hit);
    return hit;
}

void PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask,
                              std::vector<RaycastHit2D>& out, bool createPending) {
    // Entries already in the vector keep their place: with 3 present, only those from index 3 on
    // are sorted.
    const size_t first = out.size();
    s_->RayCast(origin, direction, distance, layerMask, &out, nullptr, createPending);
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
}

void PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, int layerMask, std::vector<Collider2D*>& out) {
    s_->CreatePending();
    if (!(radius > 0)) return;
    struct Query final : public b2QueryCallback {
        b2CircleShape circle;
        b2Transform at;
        uint32_t mask = 0;
        bool hitTriggers = false;
        std::vector<Collider2D*>* out = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            const ColliderRec* c = RecOf(f);
            if ((f->IsSensor() && !hitTriggers) || !((mask >> LayerOf(c->object)) & 1u) || !Takes(*c))
                return true;
            // The box query only finds fixtures whose broad-phase boxes touch the square around
            // the circle, so one near a corner can still miss; this tests the real shapes. Child
            // index 0 suffices because circles and polygons have a single child.
            if (b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform())) {
                out->push_back(c->component);
            }
            return true;
        }
    } query;
    query.circle.m_radius = radius;
    // The circle's own centre stays at its default of zero, so this transform alone places it.
    query.at.Set(ToB2(center), 0);
    query.mask = static_cast<uint32_t>(layerMask);
    query.hitTriggers = s_->layers.queriesHitTriggers();
    query.out = &out;
    b2AABB box;
    box.lowerBound = ToB2(center - Vec2{radius, radius});
    box.upperBound = ToB2(center + Vec2{radius, radius});
    s_->world.QueryAABB(&query, box);
}

void PhysicsWorld::CreatePending() {
    s_->CreatePending();
}

size_t PhysicsWorld::boxBodyCount() const {
    return static_cast<size_t>(s_->world.GetBodyCount());
}

size_t PhysicsWorld::fixtureCount() const {
    return s_->fixtures;
}

size_t PhysicsWorld::contactCount() const {
    return static_cast<size_t>(s_->world.GetContactCount());
}

size_t PhysicsWorld::overlapCount() const {
    return s_->overlaps.size();
}

int64_t PhysicsWorld::stepCount() const {
    return s_->steps;
}

const PhysicsLayers& PhysicsWorld::layers() const {
    return s_->layers;
}

void PhysicsWorld::AddBody(Rigidbody2D& body) {
    s_->AddBody(body);
}

void PhysicsWorld::RemoveBody(Rigidbody2D::Impl* impl) {
    // A null record, or one that belongs to another world, is ignored.
    if (impl && impl->world == this) s_->RemoveBody(impl);
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
    s_->AddCollider(collider);
}

void PhysicsWorld::RemoveCollider(Collider2D::Impl* impl) {
    if (impl && impl->world == this) s_->RemoveCollider(impl);
}
