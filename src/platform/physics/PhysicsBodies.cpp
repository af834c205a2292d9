#include "platform/physics/PhysicsWorldState.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

using namespace physics_detail;

namespace {

// Negative damping makes Box2D's velocity factor infinite (and it asserts); a script's drag stays in reach.
float Damping(float drag) {
    return Saturated(std::max(drag, 0.0f), Rigidbody2D::kMaxDrag);
}

}  // namespace

void PhysicsWorld::State::AddBody(Rigidbody2D& rb) {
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

void PhysicsWorld::State::AddCollider(Collider2D& c) {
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

void PhysicsWorld::State::RemoveBody(BodyRec* b) {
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

void PhysicsWorld::State::RemoveCollider(ColliderRec* c) {
    DropFixture(*c);
    Erase(freshColliders, c);
    const size_t slot = c->slot;
    if (slot + 1 != colliders.size()) {
        colliders[slot] = std::move(colliders.back());  // frees c
        colliders[slot]->slot = slot;
    }
    colliders.pop_back();
}

void PhysicsWorld::State::SyncBody(BodyRec& b) {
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
        b.body->SetTransform(ToB2(p), Saturated(r * kDeg2Rad));
        b.syncedPos = p;
        b.syncedRot = r;
    }
}

void PhysicsWorld::State::CreateBody(BodyRec& b) {
    const Rigidbody2D& rb = *b.component;
    b2BodyDef def;
    def.type = TypeOf(rb.bodyType);
    def.position = ToB2(b.object->position().xy());
    def.angle = Saturated(b.object->rotation() * kDeg2Rad);
    if (def.type != b2_staticBody) {
        def.linearVelocity = ToB2(b.velocity);
        def.angularVelocity = Saturated(b.angularVelocity * kDeg2Rad);
    }
    def.linearDamping = Damping(rb.linearDrag);
    def.angularDamping = Damping(rb.angularDrag);
    def.fixedRotation = rb.freezeRotation;
    def.bullet = rb.bullet;
    def.gravityScale = Saturated(rb.gravityScale, Rigidbody2D::kMaxGravityScale);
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
void PhysicsWorld::State::ApplySettings(BodyRec& b) {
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
    if (rb.linearDrag != b.linearDrag) body->SetLinearDamping(Damping(b.linearDrag = rb.linearDrag));
    if (rb.angularDrag != b.angularDrag) body->SetAngularDamping(Damping(b.angularDrag = rb.angularDrag));
    if (rb.gravityScale != b.gravityScale)
        body->SetGravityScale(Saturated(b.gravityScale = rb.gravityScale, Rigidbody2D::kMaxGravityScale));
    if (rb.bullet != b.bullet) body->SetBullet(b.bullet = rb.bullet);
}

// Box2D derives mass from density; the game gives the mass itself, so the fixtures' shape only
// decides the centre and the spread of the mass. Fixtures carry no density, so Box2D's own pass (run on
// every fixture change) never meets a shape whose float sums overflow or cancel, which it asserts on; the
// same sums are made here in Box2D's order (triggers add no mass), and an inertia lost to rounding falls
// back to a small disc.
void PhysicsWorld::State::ApplyMass(BodyRec& b) {
    b.massDirty = false;
    b2Body* body = b.body;
    if (body->GetType() != b2_dynamicBody) return;
    const float mass = std::clamp(b.mass, kMinMass, Rigidbody2D::kMaxMass);
    float shapeMass = 0, shapeI = 0;
    b2Vec2 center = b2Vec2_zero;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        b2MassData m;
        f->GetShape()->ComputeMass(&m, 1.0f);
        shapeMass += m.mass;
        center += m.mass * m.center;
        shapeI += m.I;
    }
    if (shapeMass > 0) {
        center *= 1.0f / shapeMass;
    } else {
        shapeMass = 1;  // as Box2D gives a body without solid fixtures
    }
    if (shapeI > 0 && !body->IsFixedRotation()) shapeI -= shapeMass * b2Dot(center, center);
    const float cc = b2Dot(center, center);
    b2MassData md;
    md.center = center;
    md.I = (shapeI + shapeMass * cc - shapeMass * cc) * (mass / shapeMass) + mass * cc;
    if (!(md.I > mass * cc)) md.I = mass * cc + mass * 0.125f;  // no solid shape: a disc of radius 0.5
    // Box2D takes the inertia about the centre as md.I - mass * cc, and asserts it is above 0.
    if (!(md.I - mass * b2Dot(md.center, md.center) > 0)) md.I = mass * cc * 1.0001f + mass * 0.125f;
    md.mass = mass;
    body->SetMassData(&md);
}

// The collider's body: the nearest Rigidbody2D on its object or above, found again when bodies come or
// go or the object changes parent.
void PhysicsWorld::State::ResolveOwner(ColliderRec& c) {
    if (c.owner && c.owner->object == c.object) return;  // a body on the collider's own object always wins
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

// Mass, moves and forces for the coming step, after fixtures are in place.
void PhysicsWorld::State::PrepareBody(BodyRec& b, float dt) {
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
        body->ApplyAngularImpulse(Saturated(b.angularImpulse * kDeg2Rad), true);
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
            body->SetTransform(body->GetPosition(), Saturated(target));
        } else {
            b.ownAngularVelocity = body->GetAngularVelocity();
            float w = (target - body->GetAngle()) / dt;
            if (dynamic) w *= 1.0f + dt * body->GetAngularDamping();
            body->SetAngularVelocity(Saturated(w));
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
            const float inertia =
                body->GetInertia() - body->GetMass() * b2Dot(body->GetLocalCenter(), body->GetLocalCenter());
            if (inertia > 0) b.ownAngularVelocity += torque * dt / inertia;
        } else {
            body->ApplyTorque(Saturated(torque), true);
        }
    }
    if (b.moving && dynamic) b.ownVelocity = b.ownVelocity * (1.0f / (1.0f + dt * body->GetLinearDamping()));
    if (b.rotating && dynamic) b.ownAngularVelocity /= 1.0f + dt * body->GetAngularDamping();
    b.force = {};
    b.torque = 0;
}

// After the step: ends the step's moves and writes the bodies that moved back to their objects.
void PhysicsWorld::State::FinishBody(BodyRec& b) {
    if (!b.live) return;
    b2Body* body = b.body;
    if (body->GetType() == b2_kinematicBody && !b.colliders.empty()) kinematics.push_back(&b);
    if (b.moving) {
        body->SetLinearVelocity(ToB2(b.ownVelocity));
        b.moving = false;
    }
    if (b.rotating) {
        body->SetAngularVelocity(Saturated(b.ownAngularVelocity));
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

void PhysicsWorld::State::CreatePending() {
    if (world.IsLocked() || (freshBodies.empty() && freshColliders.empty())) return;
    // Colliders made in this pass may belong to bodies made in it: bodies first.
    for (size_t i = 0; i < freshBodies.size(); ++i) SyncBody(*freshBodies[i]);
    for (size_t i = 0; i < freshColliders.size(); ++i) SyncCollider(*freshColliders[i]);
    freshBodies.clear();
    freshColliders.clear();
}

void PhysicsWorld::State::Step(float dt) {
    if (stepping || dt <= 0 || world.IsLocked()) return;
    stepping = true;
    if (layerVersion != layers.version()) {
        layerVersion = layers.version();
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
