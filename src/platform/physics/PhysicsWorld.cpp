#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsImpl.h"

using BodyRec = Rigidbody2D::Impl;
using ColliderRec = Collider2D::Impl;

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kMinMass = 1e-4f;
constexpr float kFrameTolerance = 1e-6f;
constexpr float kMinRadius = 1e-4f;
constexpr float kMinArea = 1e-5f;
constexpr float kLongestRay = 1e6f;
// Box2D welds polygon corners closer than this; so does the hull below, to agree with it.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

ColliderRec* RecOf(b2Fixture* f) {
    return reinterpret_cast<ColliderRec*>(f->GetUserData().pointer);
}

int LayerOf(const GameObject* o) {
    return (o->layer >= 0 && o->layer < 32) ? o->layer : 0;
}

b2BodyType TypeOf(int bodyType) {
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
bool Takes(const ColliderRec& c) {
    return c.component->enabled() && !c.object->destroyPending() && c.object->activeInHierarchy() &&
           (!c.attachedTo || c.attachedTo->component->simulated);
}

bool SameFrame(const Affine2& a, const Affine2& b) {
    auto near = [](float x, float y) { return std::fabs(x - y) <= kFrameTolerance; };
    return near(a.a, b.a) && near(a.b, b.b) && near(a.c, b.c) && near(a.d, b.d) && near(a.tx, b.tx) &&
           near(a.ty, b.ty);
}

// A rotation by `degrees` followed by a translation by `pos`.
Affine2 RigidFrame(Vec2 pos, float degrees) {
    const float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {c, s, -s, c, pos.x, pos.y};
}

// Maps the collider object's local units to the coordinates of the Box2D body it sits on.
// A body sits at its object's position and rotation; the object's scale and tilt stay in the shapes.
Affine2 ComputeFrame(const GameObject* obj, const GameObject* bodyObj) {
    const Affine2 world = obj->worldMatrix();
    return RigidFrame(bodyObj->position().xy(), bodyObj->rotation()).Inverse() * world;
}

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of the points, counter-clockwise, with near-duplicate and collinear corners removed and
// at most b2_maxPolygonVertices corners (the corners that add the least area go first).
std::vector<Vec2> ConvexHull(std::vector<Vec2> pts) {
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    std::vector<Vec2> unique;
    for (Vec2 p : pts) {
        bool dup = std::any_of(unique.begin(), unique.end(),
                               [&](Vec2 q) { return (p - q).SqrLength() < kWeldDistance * kWeldDistance; });
        if (!dup) unique.push_back(p);
    }
    if (unique.size() < 3) return {};
    std::vector<Vec2> hull(2 * unique.size());
    size_t k = 0;
    for (size_t i = 0; i < unique.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], unique[i]) <= kMinArea) --k;
        hull[k++] = unique[i];
    }
    for (size_t i = unique.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], unique[i]) <= kMinArea) --k;
        hull[k++] = unique[i];
    }
    hull.resize(k > 0 ? k - 1 : 0);
    while (hull.size() > static_cast<size_t>(b2_maxPolygonVertices)) {
        size_t drop = 0;
        float least = INFINITY;
        for (size_t i = 0; i < hull.size(); ++i) {
            const Vec2 prev = hull[(i + hull.size() - 1) % hull.size()], next = hull[(i + 1) % hull.size()];
            const float area = std::fabs(Cross(prev, hull[i], next));
            if (area < least) {
                least = area;
                drop = i;
            }
        }
        hull.erase(hull.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    if (hull.size() < 3) return {};
    float area = 0;
    for (size_t i = 0; i < hull.size(); ++i) area += Cross({0, 0}, hull[i], hull[(i + 1) % hull.size()]);
    if (area * 0.5f <= kMinArea) return {};
    return hull;
}

// Fills the Box2D shape of a collider from the values stored in its record; null when degenerate.
const b2Shape* MakeShape(const ColliderRec& c, b2CircleShape& circle, b2PolygonShape& poly) {
    const Affine2& m = c.frame;
    if (c.shape == ColliderShape::Circle) {
        const float scale = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
        circle.m_radius = std::fabs(c.radius) * scale;
        circle.m_p = ToB2(m.Apply(c.offset));
        return circle.m_radius > kMinRadius ? &circle : nullptr;
    }
    std::vector<Vec2> pts;
    if (c.shape == ColliderShape::Box) {
        const Vec2 h{std::fabs(c.size.x) * 0.5f, std::fabs(c.size.y) * 0.5f};
        for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) {
            pts.push_back(m.Apply(c.offset + corner));
        }
    } else {
        for (Vec2 p : c.points) pts.push_back(m.Apply(c.offset + p));
    }
    const std::vector<Vec2> hull = ConvexHull(std::move(pts));
    if (hull.empty()) return nullptr;
    b2Vec2 verts[b2_maxPolygonVertices];
    for (size_t i = 0; i < hull.size(); ++i) verts[i] = ToB2(hull[i]);
    poly.Set(verts, static_cast<int32>(hull.size()));
    return &poly;
}

const char* ShapeName(ColliderShape s) {
    switch (s) {
        case ColliderShape::Circle:
            return "CircleCollider2D";
        case ColliderShape::Polygon:
            return "PolygonCollider2D";
        default:
            return "BoxCollider2D";
    }
}

// Collects ray hits that pass the layer mask and the trigger rule.
class RayCollector final : public b2RayCastCallback {
public:
    RayCollector(uint32_t mask, float length, std::vector<RaycastHit2D>* all)
        : mask_(mask), length_(length), hitTriggers_(Physics2D::queriesHitTriggers()), all_(all) {}

    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        const ColliderRec* c = RecOf(f);
        if ((f->IsSensor() && !hitTriggers_) || !((mask_ >> LayerOf(c->object)) & 1u) || !Takes(*c))
            return -1;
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
            ColliderRec* rec = RecOf(other);
            if (!Physics2D::LayersCollide(self->layer, rec->layer)) return true;
            if (b2TestOverlap(fixture->GetShape(), 0, other->GetShape(), 0, mine->GetTransform(),
                              theirs->GetTransform())) {
                state->MarkKinematicOverlap(self, rec);
            }
            return true;
        }
    };

    explicit State(PhysicsWorld& owner) : self(owner), world(b2Vec2(0, 0)) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        // Sleeping bodies miss triggers that appear on them and teleports next to them; the game has few
        // bodies, so every body stays awake.
        world.SetAllowSleeping(false);
        layerVersion = Physics2D::LayerMatrixVersion();
        events.reserve(256);
        overlaps.reserve(64);
        stayScratch.reserve(64);
    }

    ~State() override {
        world.SetContactListener(nullptr);
        for (auto& b : bodies) ImplOf(*b->component) = nullptr;
        for (auto& c : colliders) ImplOf(*c->component) = nullptr;
    }

    // --- Box2D callbacks: they only record; game code runs after the step ---

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        return Physics2D::LayersCollide(RecOf(fa)->layer, RecOf(fb)->layer);
    }

    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Event e{RecOf(fa), RecOf(fb), fa->IsSensor() || fb->IsSensor(), {}, {}, {}, {}};
        if (e.trigger) {
            overlaps.push_back({e.a, e.b, contact, 0});
        } else {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            const int n = contact->GetManifold()->pointCount;
            b2Vec2 p = fa->GetBody()->GetPosition();
            if (n == 1) p = wm.points[0];
            if (n == 2) p = 0.5f * (wm.points[0] + wm.points[1]);
            e.point = FromB2(p);
            e.normal = FromB2(wm.normal);
            e.velA = FromB2(fa->GetBody()->GetLinearVelocityFromWorldPoint(p));
            e.velB = FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(p));
        }
        events.push_back(e);
    }

    void EndContact(b2Contact* contact) override {
        if (!contact->GetFixtureA()->IsSensor() && !contact->GetFixtureB()->IsSensor()) return;
        for (size_t i = 0; i < overlaps.size(); ++i) {
            if (overlaps[i].contact == contact) {  // never matches a kinematic pass pair (null)
                overlaps[i] = overlaps.back();
                overlaps.pop_back();
                return;
            }
        }
    }

    // --- Registration ---

    void AddBody(Rigidbody2D& rb) {
        if (ImplOf(rb)) return;
        auto rec = std::make_unique<BodyRec>();
        rec->world = &self;
        rec->component = &rb;
        rec->object = rb.gameObject();
        rec->slot = bodies.size();
        ImplOf(rb) = rec.get();
        freshBodies.push_back(rec.get());
        bodies.push_back(std::move(rec));
        ++bodyGeneration;
    }

    void AddCollider(Collider2D& c) {
        if (ImplOf(c)) return;
        ColliderShape shape;
        if (dynamic_cast<CircleCollider2D*>(&c)) {
            shape = ColliderShape::Circle;
        } else if (dynamic_cast<BoxCollider2D*>(&c)) {
            shape = ColliderShape::Box;
        } else if (dynamic_cast<PolygonCollider2D*>(&c)) {
            shape = ColliderShape::Polygon;
        } else {
            WarnOnce("collider-kind:" + c.Info().name(), c.Info().name() + " on \"" + c.gameObject()->name +
                                                             "\" has no shape; it takes no part in physics");
            return;
        }
        auto rec = std::make_unique<ColliderRec>();
        rec->world = &self;
        rec->component = &c;
        rec->object = c.gameObject();
        rec->shape = shape;
        rec->slot = colliders.size();
        ImplOf(c) = rec.get();
        freshColliders.push_back(rec.get());
        colliders.push_back(std::move(rec));
    }

    void RemoveBody(BodyRec* b) {
        const std::vector<ColliderRec*> attached = b->colliders;
        for (ColliderRec* c : attached) DropFixture(*c);
        for (auto& c : colliders) {
            if (c->owner == b) {
                c->owner = nullptr;
                c->ownerGeneration = 0;
            }
        }
        if (b->body) world.DestroyBody(b->body);
        Erase(freshBodies, b);
        const size_t slot = b->slot;
        if (slot + 1 != bodies.size()) {
            bodies[slot] = std::move(bodies.back());  // frees b
            bodies[slot]->slot = slot;
        }
        bodies.pop_back();
        ++bodyGeneration;
    }

    void RemoveCollider(ColliderRec* c) {
        DropFixture(*c);
        Erase(freshColliders, c);
        const size_t slot = c->slot;
        if (slot + 1 != colliders.size()) {
            colliders[slot] = std::move(colliders.back());  // frees c
            colliders[slot]->slot = slot;
        }
        colliders.pop_back();
    }

    template <class T>
    static void Erase(std::vector<T*>& list, T* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }

    // --- Bringing Box2D up to date with the scene ---

    void SyncBody(BodyRec& b) {
        const Rigidbody2D& rb = *b.component;
        GameObject* o = b.object;
        const bool want = rb.simulated && !o->destroyPending() && o->activeInHierarchy();
        if (!b.body) {
            if (want) CreateBody(b);
            return;
        }
        if (want != b.live) {
            b.body->SetEnabled(want);
            b.live = want;
        }
        if (!want) return;
        ApplySettings(b);
        const Vec2 p = o->position().xy();
        const float r = o->rotation();
        if (p != b.syncedPos || r != b.syncedRot) {
            b.body->SetTransform(ToB2(p), r * kDeg2Rad);
            b.syncedPos = p;
            b.syncedRot = r;
        }
    }

    void CreateBody(BodyRec& b) {
        const Rigidbody2D& rb = *b.component;
        b2BodyDef def;
        def.type = TypeOf(rb.bodyType);
        def.position = ToB2(b.object->position().xy());
        def.angle = b.object->rotation() * kDeg2Rad;
        if (def.type != b2_staticBody) {
            def.linearVelocity = ToB2(b.velocity);
            def.angularVelocity = b.angularVelocity * kDeg2Rad;
        }
        def.linearDamping = rb.linearDrag;
        def.angularDamping = rb.angularDrag;
        def.fixedRotation = rb.freezeRotation;
        def.bullet = rb.bullet;
        def.gravityScale = rb.gravityScale;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
        b.body = world.CreateBody(&def);
        b.live = true;
        b.type = rb.bodyType;
        b.mass = rb.mass;
        b.linearDrag = rb.linearDrag;
        b.angularDrag = rb.angularDrag;
        b.gravityScale = rb.gravityScale;
        b.freezeRotation = rb.freezeRotation;
        b.bullet = rb.bullet;
        b.massDirty = true;
        b.syncedPos = b.object->position().xy();
        b.syncedRot = b.object->rotation();
    }

    // Hands changed public fields of the component to Box2D.
    void ApplySettings(BodyRec& b) {
        const Rigidbody2D& rb = *b.component;
        b2Body* body = b.body;
        if (rb.bodyType != b.type) {
            b.type = rb.bodyType;
            body->SetType(TypeOf(rb.bodyType));
            b.massDirty = true;
        }
        if (rb.mass != b.mass) {
            b.mass = rb.mass;
            b.massDirty = true;
        }
        if (rb.freezeRotation != b.freezeRotation) {
            b.freezeRotation = rb.freezeRotation;
            body->SetFixedRotation(rb.freezeRotation);
            b.massDirty = true;
        }
        if (rb.linearDrag != b.linearDrag) body->SetLinearDamping(b.linearDrag = rb.linearDrag);
        if (rb.angularDrag != b.angularDrag) body->SetAngularDamping(b.angularDrag = rb.angularDrag);
        if (rb.gravityScale != b.gravityScale) body->SetGravityScale(b.gravityScale = rb.gravityScale);
        if (rb.bullet != b.bullet) body->SetBullet(b.bullet = rb.bullet);
    }

    // Box2D derives mass from density; the game gives the mass itself, so the fixtures' shape only
    // decides the centre and the spread of the mass.
    void ApplyMass(BodyRec& b) {
        b.massDirty = false;
        b2Body* body = b.body;
        if (body->GetType() != b2_dynamicBody) return;
        const float mass = std::max(b.mass, kMinMass);
        body->ResetMassData();
        b2MassData md;
        body->GetMassData(&md);
        const float cc = b2Dot(md.center, md.center);
        if (md.mass > 0) {
            md.I = (md.I - md.mass * cc) * (mass / md.mass) + mass * cc;
        } else {
            md.center.SetZero();
            md.I = 0;
        }
        if (md.I <= mass * cc) md.I = mass * cc + mass * 0.125f;  // no solid shape: a disc of radius 0.5
        md.mass = mass;
        body->SetMassData(&md);
    }

    // The collider's body: the nearest Rigidbody2D on its object or above, found again when bodies come or
    // go or the object changes parent.
    void ResolveOwner(ColliderRec& c) {
        if (c.owner && c.owner->object == c.object)
            return;  // a body on the collider's own object always wins
        if (c.ownerGeneration == bodyGeneration && c.parent == c.object->parent()) return;
        c.owner = nullptr;
        for (GameObject* o = c.object; o && !c.owner; o = o->parent()) {
            for (const auto& comp : o->components()) {
                auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
                if (rb && ImplOf(*rb) && ImplOf(*rb)->world == &self) {
                    c.owner = ImplOf(*rb);
                    break;
                }
            }
        }
        c.ownerGeneration = bodyGeneration;
        c.parent = c.object->parent();
    }

    // Takes in changes of the collider's fields and of its object's transform relative to its body.
    // Returns true when the shape must be built again.
    bool UpdateShapeKey(ColliderRec& c, const GameObject* bodyObj) {
        const Collider2D& comp = *c.component;
        bool changed = c.refresh;
        c.refresh = false;
        if (comp.offset != c.offset) {
            c.offset = comp.offset;
            changed = true;
        }
        switch (c.shape) {
            case ColliderShape::Box: {
                const Vec2 size = static_cast<const BoxCollider2D&>(comp).size;
                if (size != c.size) {
                    c.size = size;
                    changed = true;
                }
                break;
            }
            case ColliderShape::Circle: {
                const float radius = static_cast<const CircleCollider2D&>(comp).radius;
                if (radius != c.radius) {
                    c.radius = radius;
                    changed = true;
                }
                break;
            }
            case ColliderShape::Polygon: {
                const auto& points = static_cast<const PolygonCollider2D&>(comp).points;
                if (points != c.points) {
                    c.points = points;
                    changed = true;
                }
                break;
            }
        }
        const GameObject* o = c.object;
        const Vec3 tilt = o->localEulerAngles();
        if (o == bodyObj && !o->parent() && tilt.x == 0 && tilt.y == 0) {
            // The common case: the shape sits on its own untilted root object; only the scale matters.
            const Vec3 s = o->localScale();
            const Vec2 scale{s.x, s.y};
            if (!c.fastFrame || scale != c.keyScale) {
                c.fastFrame = true;
                c.keyScale = scale;
                const Affine2 f{scale.x, 0, 0, scale.y, 0, 0};
                if (!SameFrame(f, c.frame)) changed = true;
                c.frame = f;
            }
        } else {
            c.fastFrame = false;
            const Affine2 f = ComputeFrame(o, bodyObj);
            if (!SameFrame(f, c.frame)) {
                c.frame = f;
                changed = true;
            }
        }
        return changed;
    }

    void SyncCollider(ColliderRec& c) {
        ResolveOwner(c);
        BodyRec* owner = c.owner;
        const bool want = Takes(c) && (!owner || (owner->live && owner->body));
        const bool trigger = c.component->isTrigger;
        if (c.fixture && (!want || trigger != c.trigger || c.attachedTo != owner)) DropFixture(c);
        if (!want) return;
        const bool changed = UpdateShapeKey(c, owner ? owner->object : c.object);
        if (!c.fixture) {
            if (c.badShape && !changed) return;  // still the same degenerate shape
            BuildFixture(c, owner, trigger);
        } else {
            if (!owner) PlaceHolder(c);
            if (changed) RebuildShape(c);
        }
        if (!c.fixture) return;
        const Collider2D& comp = *c.component;
        if (comp.friction != c.friction) c.fixture->SetFriction(c.friction = comp.friction);
        if (comp.bounciness != c.bounciness) c.fixture->SetRestitution(c.bounciness = comp.bounciness);
        const int layer = LayerOf(c.object);
        if (layer != c.layer) {
            c.layer = layer;
            Refilter(*c.fixture);
        }
    }

    // Re-runs the layer filter on the fixture's contacts. Box2D would only pair newly allowed fixtures at
    // the end of the step; a transform set without moving makes it look for pairs at the step's start.
    static void Refilter(b2Fixture& f) {
        f.Refilter();
        b2Body* body = f.GetBody();
        body->SetTransform(body->GetPosition(), body->GetAngle());
    }

    // Puts (or keeps) the static body of a collider without a Rigidbody2D on its object's transform.
    void PlaceHolder(ColliderRec& c) {
        const Vec2 p = c.object->position().xy();
        const float r = c.object->rotation();
        if (!c.holder) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = ToB2(p);
            def.angle = r * kDeg2Rad;
            c.holder = world.CreateBody(&def);
        } else if (p != c.holderPos || r != c.holderRot) {
            c.holder->SetTransform(ToB2(p), r * kDeg2Rad);
        }
        c.holderPos = p;
        c.holderRot = r;
    }

    void BadShape(ColliderRec& c) {
        c.badShape = true;
        // Once per object name and shape: a player shrinking to nothing at every level end is one story.
        WarnOnce("bad-shape:" + std::string(ShapeName(c.shape)) + ":" + c.object->name,
                 std::string(ShapeName(c.shape)) + " on \"" + c.object->name +
                     "\" has no area (size, radius, points or scale is zero); it takes no part in physics");
    }

    void BuildFixture(ColliderRec& c, BodyRec* owner, bool trigger) {
        b2CircleShape circle;
        b2PolygonShape poly;
        const b2Shape* shape = MakeShape(c, circle, poly);
        if (!shape) {
            BadShape(c);
            return;
        }
        c.badShape = false;
        if (!owner) PlaceHolder(c);
        const Collider2D& comp = *c.component;
        b2FixtureDef fd;
        fd.shape = shape;
        fd.density = trigger ? 0.0f : 1.0f;  // triggers add no mass
        fd.friction = c.friction = comp.friction;
        fd.restitution = c.bounciness = comp.bounciness;
        fd.isSensor = c.trigger = trigger;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c.layer = LayerOf(c.object);
        b2Body* body = owner ? owner->body : c.holder;
        c.fixture = body->CreateFixture(&fd);
        ++fixtures;
        c.attachedTo = owner;
        if (owner) {
            owner->colliders.push_back(&c);
            owner->massDirty = true;
        }
    }

    // Changes the shape of an existing fixture in place, so that its contacts (and trigger overlaps) go on.
    void RebuildShape(ColliderRec& c) {
        b2CircleShape circle;
        b2PolygonShape poly;
        const b2Shape* shape = MakeShape(c, circle, poly);
        if (!shape) {
            BadShape(c);
            DropFixture(c);
            return;
        }
        if (shape == &circle) {
            *static_cast<b2CircleShape*>(c.fixture->GetShape()) = circle;
        } else {
            *static_cast<b2PolygonShape*>(c.fixture->GetShape()) = poly;
        }
        b2Body* body = c.fixture->GetBody();
        body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the broad-phase boxes
        if (c.attachedTo) c.attachedTo->massDirty = true;
    }

    void DropFixture(ColliderRec& c) {
        for (size_t i = 0; kinematicPairs > 0 && i < overlaps.size();) {
            if (!overlaps[i].contact && (overlaps[i].a == &c || overlaps[i].b == &c)) {
                overlaps[i] = overlaps.back();
                overlaps.pop_back();
                --kinematicPairs;
            } else {
                ++i;
            }
        }
        if (c.fixture) {
            if (BodyRec* b = c.attachedTo) {
                Erase(b->colliders, &c);
                b->massDirty = true;
                b->body->DestroyFixture(c.fixture);  // ends its contacts (EndContact runs now)
            }
            c.fixture = nullptr;
            c.attachedTo = nullptr;
            --fixtures;
        }
        if (c.holder) {
            world.DestroyBody(c.holder);  // with its fixture, if any
            c.holder = nullptr;
        }
    }

    // Mass, moves and forces for the coming step, after fixtures are in place.
    void PrepareBody(BodyRec& b, float dt) {
        if (!b.live) {
            b.moveRequested = b.rotateRequested = false;
            b.force = {};
            b.torque = b.angularImpulse = 0;
            return;
        }
        if (b.massDirty) ApplyMass(b);
        b2Body* body = b.body;
        // Taken before the moves: a static body's move is a teleport, which the write-back then passes on.
        const b2Vec2& pre = body->GetPosition();
        b.preX = pre.x;
        b.preY = pre.y;
        b.preAngle = body->GetAngle();
        const b2BodyType type = body->GetType();
        const bool dynamic = type == b2_dynamicBody;
        if (b.angularImpulse != 0) {
            body->ApplyAngularImpulse(b.angularImpulse * kDeg2Rad, true);
            b.angularImpulse = 0;
        }
        if (b.moveRequested) {
            b.moveRequested = false;
            if (type == b2_staticBody) {
                body->SetTransform(ToB2(b.moveTarget), body->GetAngle());
            } else {
                // The move is a velocity for this one step, so the solver stops it at walls.
                b.ownVelocity = FromB2(body->GetLinearVelocity());
                b2Vec2 v = (1.0f / dt) * (ToB2(b.moveTarget) - body->GetPosition());
                if (dynamic) v *= 1.0f + dt * body->GetLinearDamping();  // Box2D damps before it moves
                body->SetLinearVelocity(v);
                b.moving = true;
            }
        }
        if (b.rotateRequested) {
            b.rotateRequested = false;
            const float target = b.rotateTarget * kDeg2Rad;
            if (type == b2_staticBody) {
                body->SetTransform(body->GetPosition(), target);
            } else {
                b.ownAngularVelocity = body->GetAngularVelocity();
                float w = (target - body->GetAngle()) / dt;
                if (dynamic) w *= 1.0f + dt * body->GetAngularDamping();
                body->SetAngularVelocity(w);
                b.rotating = true;
            }
        }
        if (dynamic && (b.force.x != 0 || b.force.y != 0)) {
            if (b.moving) {
                b.ownVelocity += b.force * (dt / body->GetMass());  // the body keeps what the force gave it
            } else {
                body->ApplyForceToCenter(ToB2(b.force), true);
            }
        }
        if (dynamic && b.torque != 0) {
            const float torque = b.torque * kDeg2Rad;
            if (b.rotating) {
                const float inertia = body->GetInertia() -
                                      body->GetMass() * b2Dot(body->GetLocalCenter(), body->GetLocalCenter());
                if (inertia > 0) b.ownAngularVelocity += torque * dt / inertia;
            } else {
                body->ApplyTorque(torque, true);
            }
        }
        if (b.moving && dynamic)
            b.ownVelocity = b.ownVelocity * (1.0f / (1.0f + dt * body->GetLinearDamping()));
        if (b.rotating && dynamic) b.ownAngularVelocity /= 1.0f + dt * body->GetAngularDamping();
        b.force = {};
        b.torque = 0;
    }

    // After the step: ends the step's moves and writes the bodies that moved back to their objects.
    void FinishBody(BodyRec& b) {
        if (!b.live) return;
        b2Body* body = b.body;
        if (body->GetType() == b2_kinematicBody && !b.colliders.empty()) kinematics.push_back(&b);
        if (b.moving) {
            body->SetLinearVelocity(ToB2(b.ownVelocity));
            b.moving = false;
        }
        if (b.rotating) {
            body->SetAngularVelocity(b.ownAngularVelocity);
            b.rotating = false;
        }
        const b2Vec2& p = body->GetPosition();
        const float angle = body->GetAngle();
        if (p.x == b.preX && p.y == b.preY && angle == b.preAngle) {
            // A resting body leaves its object be; on a child it follows the parent once parents are written.
            if (b.object->parent()) followers.push_back(&b);
            return;
        }
        GameObject* o = b.object;
        if (!o->parent()) {
            o->SetLocalPosition({p.x, p.y, o->localPosition().z});
            o->SetLocalRotation(angle * kRad2Deg);
            b.syncedPos = {p.x, p.y};
            b.syncedRot = o->localRotation();
        } else {
            o->SetPosition({p.x, p.y, o->position().z});
            o->SetRotation(angle * kRad2Deg);
            b.syncedPos = o->position().xy();
            b.syncedRot = o->rotation();
        }
    }

    void CreatePending() {
        if (world.IsLocked() || (freshBodies.empty() && freshColliders.empty())) return;
        // Colliders made in this pass may belong to bodies made in it: bodies first.
        for (size_t i = 0; i < freshBodies.size(); ++i) SyncBody(*freshBodies[i]);
        for (size_t i = 0; i < freshColliders.size(); ++i) SyncCollider(*freshColliders[i]);
        freshBodies.clear();
        freshColliders.clear();
    }

    void Step(float dt) {
        if (stepping || dt <= 0 || world.IsLocked()) return;
        stepping = true;
        if (layerVersion != Physics2D::LayerMatrixVersion()) {
            layerVersion = Physics2D::LayerMatrixVersion();
            for (auto& c : colliders) {
                if (c->fixture) Refilter(*c->fixture);
            }
        }
        // Index loops: Box2D calls below never add or remove records.
        for (size_t i = 0; i < bodies.size(); ++i) SyncBody(*bodies[i]);
        for (size_t i = 0; i < colliders.size(); ++i) SyncCollider(*colliders[i]);
        for (size_t i = 0; i < bodies.size(); ++i) PrepareBody(*bodies[i], dt);
        freshBodies.clear();
        freshColliders.clear();
        events.clear();
        world.Step(dt, kVelocityIterations, kPositionIterations);
        followers.clear();
        kinematics.clear();
        for (size_t i = 0; i < bodies.size(); ++i) FinishBody(*bodies[i]);
        for (BodyRec* b : followers) SyncBody(*b);
        FindKinematicOverlaps();
        ++steps;
        Deliver();
        stepping = false;
    }

    // Box2D pairs fixtures only when one of the bodies is dynamic. A trigger on a kinematic body (a blade an
    // enemy carries) still meets static and kinematic colliders, as game engines usually let it, and a
    // kinematic collider meets static triggers: those pairs are found here after each step.
    void FindKinematicOverlaps() {
        if (kinematics.empty() && kinematicPairs == 0) return;
        ++overlapStamp;
        KinematicQuery query;
        query.state = this;
        for (BodyRec* k : kinematics) {
            for (ColliderRec* c : k->colliders) {
                query.self = c;
                query.fixture = c->fixture;
                world.QueryAABB(&query, c->fixture->GetAABB(0));
            }
        }
        for (size_t i = 0; i < overlaps.size();) {
            if (!overlaps[i].contact && overlaps[i].seen != overlapStamp) {
                overlaps[i] = overlaps.back();
                overlaps.pop_back();
                --kinematicPairs;
            } else {
                ++i;
            }
        }
    }

    void MarkKinematicOverlap(ColliderRec* a, ColliderRec* b) {
        for (Overlap& o : overlaps) {
            if (!o.contact && ((o.a == a && o.b == b) || (o.a == b && o.b == a))) {
                o.seen = overlapStamp;
                return;
            }
        }
        overlaps.push_back({a, b, nullptr, overlapStamp});
        ++kinematicPairs;
        events.push_back({a, b, true, {}, {}, {}, {}});
    }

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
                if (!Takes(self) || !Takes(other) || o->destroyPending()) return;
                fn(*comps[i]);
            }
        }
    }

    static Collision2D MakeCollision(const Event& e, bool sideA) {
        const ColliderRec& self = sideA ? *e.a : *e.b;
        const ColliderRec& other = sideA ? *e.b : *e.a;
        Collision2D c;
        c.collider = other.component;
        c.otherCollider = self.component;
        c.gameObject = other.object;
        c.rigidbody = other.attachedTo ? other.attachedTo->component : nullptr;
        c.point = e.point;
        c.normal = sideA ? -e.normal : e.normal;
        c.relativeVelocity = sideA ? e.velB - e.velA : e.velA - e.velB;
        return c;
    }

    void Deliver() {
        for (size_t i = 0; i < events.size(); ++i) {
            const Event e = events[i];
            if (!Takes(*e.a) || !Takes(*e.b)) continue;
            if (e.trigger) {
                SendToSide(*e.a, *e.b, [&](Component& c) { c.OnTriggerEnter2D(*e.b->component); });
                SendToSide(*e.b, *e.a, [&](Component& c) { c.OnTriggerEnter2D(*e.a->component); });
            } else {
                const Collision2D ca = MakeCollision(e, true);
                SendToSide(*e.a, *e.b, [&](Component& c) { c.OnCollisionEnter2D(ca); });
                const Collision2D cb = MakeCollision(e, false);
                SendToSide(*e.b, *e.a, [&](Component& c) { c.OnCollisionEnter2D(cb); });
            }
        }
        stayScratch.assign(overlaps.begin(), overlaps.end());
        for (const Overlap& o : stayScratch) {
            if (!Takes(*o.a) || !Takes(*o.b)) continue;
            SendToSide(*o.a, *o.b, [&](Component& c) { c.OnTriggerStay2D(*o.b->component); });
            SendToSide(*o.b, *o.a, [&](Component& c) { c.OnTriggerStay2D(*o.a->component); });
        }
        events.clear();
    }

    // --- Queries ---

    void RayCast(Vec2 origin, Vec2 direction, float distance, int layerMask, std::vector<RaycastHit2D>* all,
                 RaycastHit2D* first) {
        CreatePending();
        const Vec2 dir = direction.Normalized();
        if (!(distance > 0) || dir.SqrLength() == 0 || !std::isfinite(origin.x) || !std::isfinite(origin.y)) {
            return;
        }
        distance = std::min(distance, kLongestRay);
        RayCollector collector(static_cast<uint32_t>(layerMask), distance, all);
        world.RayCast(&collector, ToB2(origin), ToB2(origin + dir * distance));
        if (first) *first = collector.first;
    }

    PhysicsWorld& self;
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

PhysicsWorld::PhysicsWorld(Scene& scene) : s_(std::make_unique<State>(*this)) {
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
                              std::vector<RaycastHit2D>& out) {
    const size_t first = out.size();
    s_->RayCast(origin, direction, distance, layerMask, &out, nullptr);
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
            if (b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform())) {
                out->push_back(c->component);
            }
            return true;
        }
    } query;
    query.circle.m_radius = radius;
    query.at.Set(ToB2(center), 0);
    query.mask = static_cast<uint32_t>(layerMask);
    query.hitTriggers = Physics2D::queriesHitTriggers();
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

size_t PhysicsWorld::overlapCount() const {
    return s_->overlaps.size();
}

int64_t PhysicsWorld::stepCount() const {
    return s_->steps;
}

void PhysicsWorld::AddBody(Rigidbody2D& body) {
    s_->AddBody(body);
}

void PhysicsWorld::RemoveBody(Rigidbody2D::Impl* impl) {
    if (impl && impl->world == this) s_->RemoveBody(impl);
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
    s_->AddCollider(collider);
}

void PhysicsWorld::RemoveCollider(Collider2D::Impl* impl) {
    if (impl && impl->world == this) s_->RemoveCollider(impl);
}
