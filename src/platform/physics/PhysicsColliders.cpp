#include "platform/physics/PhysicsWorldState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

using namespace physics_detail;

namespace {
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

bool WithinReach(Vec2 p, float radius = 0) {
    return std::fabs(p.x) + radius <= kMaxShapeExtent && std::fabs(p.y) + radius <= kMaxShapeExtent;
}

constexpr const char* kNoArea = "has no area (size, radius, points or scale is zero)";
// A shape of its own with area, scaled to nothing (a player shrinking into the portal): left out quietly.
constexpr const char* kScaledAway = "";
constexpr const char* kTooLarge =
    "reaches farther than 100000 units from its body or is not a number (size, radius, points, offset or "
    "scale)";

// Fills the Box2D shape of a collider from the values stored in its record; null, with `why`, when it is
// degenerate or too large for Box2D (a NaN fails the reach test too).
const b2Shape* MakeShape(const ColliderRec& c, b2CircleShape& circle, b2PolygonShape& poly,
                         const char*& why) {
    const Affine2& m = c.frame;
    why = kTooLarge;
    if (c.shape == ColliderShape::Circle) {
        const float scale = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
        circle.m_radius = std::fabs(c.radius) * scale;
        circle.m_p = ToB2(m.Apply(c.offset));
        if (!WithinReach(FromB2(circle.m_p), circle.m_radius)) return nullptr;
        why = std::fabs(c.radius) > kMinRadius ? kScaledAway : kNoArea;
        return circle.m_radius > kMinRadius ? &circle : nullptr;
    }
    std::vector<Vec2> own;  // the shape before the object's scale and tilt
    if (c.shape == ColliderShape::Box) {
        const Vec2 h{std::fabs(c.size.x) * 0.5f, std::fabs(c.size.y) * 0.5f};
        for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
            own.push_back(c.offset + corner);
    } else {
        for (Vec2 p : c.points) own.push_back(c.offset + p);
    }
    std::vector<Vec2> pts;
    for (Vec2 p : own) pts.push_back(m.Apply(p));
    if (!std::all_of(pts.begin(), pts.end(), [](Vec2 p) { return WithinReach(p); })) return nullptr;
    const std::vector<Vec2> hull = ConvexHull(std::move(pts));
    if (hull.empty()) {
        why = ConvexHull(std::move(own)).empty() ? kNoArea : kScaledAway;
        return nullptr;
    }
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
}  // namespace

// Takes in changes of the collider's fields and of its object's transform relative to its body.
// Returns true when the shape must be built again.
bool PhysicsWorld::State::UpdateShapeKey(ColliderRec& c, const GameObject* bodyObj) {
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

void PhysicsWorld::State::SyncCollider(ColliderRec& c) {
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
void PhysicsWorld::State::Refilter(b2Fixture& f) {
    f.Refilter();
    b2Body* body = f.GetBody();
    body->SetTransform(body->GetPosition(), body->GetAngle());
}

// Puts (or keeps) the static body of a collider without a Rigidbody2D on its object's transform.
void PhysicsWorld::State::PlaceHolder(ColliderRec& c) {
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

void PhysicsWorld::State::BadShape(ColliderRec& c, const char* why) {
    c.badShape = true;
    if (why == kScaledAway) return;
    // Once per object name, shape and fault: a player shrinking to nothing at every level end is one story.
    WarnOnce("bad-shape:" + std::string(ShapeName(c.shape)) + ":" + c.object->name + ":" + why,
             std::string(ShapeName(c.shape)) + " on \"" + c.object->name + "\" " + why +
                 "; it takes no part in physics");
}

void PhysicsWorld::State::BuildFixture(ColliderRec& c, BodyRec* owner, bool trigger) {
    b2CircleShape circle;
    b2PolygonShape poly;
    const char* why = nullptr;
    const b2Shape* shape = MakeShape(c, circle, poly, why);
    if (!shape) {
        BadShape(c, why);
        return;
    }
    c.badShape = false;
    if (!owner) PlaceHolder(c);
    const Collider2D& comp = *c.component;
    b2FixtureDef fd;
    fd.shape = shape;
    fd.density = 0;  // the mass comes from ApplyMass, never from Box2D's own pass over the fixtures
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
void PhysicsWorld::State::RebuildShape(ColliderRec& c) {
    b2CircleShape circle;
    b2PolygonShape poly;
    const char* why = nullptr;
    const b2Shape* shape = MakeShape(c, circle, poly, why);
    if (!shape) {
        BadShape(c, why);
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

void PhysicsWorld::State::DropFixture(ColliderRec& c) {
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
