/*
 * Gives game code one interface to a Box2D body, whatever stage that body has reached. The record
 * behind impl_ is shared with the physics world: while it has no Box2D body, velocities wait in
 * it, and once there is one, they are read from and written to Box2D directly. Forces, torques and
 * move targets are left in the record for the world's step to use. The synced position and
 * rotation hold what the object showed when it last agreed with the body, which is how a change
 * made through the object is noticed. Angles are degrees here and radians in Box2D.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsImpl.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
constexpr float kMinMass = 1e-4f;
}

// Leaves impl_ null on purpose: sharing the record would make the copy's destructor remove the
// original's body.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      bodyType(other.bodyType),
      mass(other.mass),
      linearDrag(other.linearDrag),
      angularDrag(other.angularDrag),
      gravityScale(other.gravityScale),
      freezeRotation(other.freezeRotation),
      simulated(other.simulated),
      bullet(other.bullet),
      interpolate(other.interpolate) {}

Rigidbody2D::~Rigidbody2D() {
    if (impl_) impl_->world->RemoveBody(impl_);
}

void Rigidbody2D::OnAttached() {
    if (PhysicsWorld* world = scene().service<PhysicsWorld>()) world->AddBody(*this);
}

Vec2 Rigidbody2D::position() const {
    const GameObject* o = gameObject();
    if (impl_ && impl_->body) {
        // Game code that moved the object since the last step has teleported the body (done at the next
        // step).
        const Vec2 objectPos = o->position().xy();
        // The comparison is exact, so syncedPos must be a value read from the object, not one
        // computed separately.
        if (objectPos != impl_->syncedPos) return objectPos;
        const b2Vec2& p = impl_->body->GetPosition();
        return {p.x, p.y};
    }
    return o ? o->position().xy() : Vec2{};
}

void Rigidbody2D::SetPosition(Vec2 p) {
    GameObject* o = gameObject();
    if (o) o->SetPosition({p.x, p.y, o->position().z});
    if (impl_ && impl_->body) {
        // SetTransform takes both parts, so the current angle is passed back to keep it.
        impl_->body->SetTransform({Saturated(p.x), Saturated(p.y)}, impl_->body->GetAngle());
        // Read back from the object instead of copied from p, so rounding in its setter can't make
        // position() see a move that never happened.
        impl_->syncedPos = o->position().xy();
    }
}

float Rigidbody2D::rotation() const {
    const GameObject* o = gameObject();
    if (impl_ && impl_->body) {
        const float objectRot = o->rotation();
        if (objectRot != impl_->syncedRot) return objectRot;
        return impl_->body->GetAngle() * kRad2Deg;
    }
    return o ? o->rotation() : 0.0f;
}

void Rigidbody2D::SetRotation(float degrees) {
    GameObject* o = gameObject();
    if (o) o->SetRotation(degrees);
    if (impl_ && impl_->body) {
        impl_->body->SetTransform(impl_->body->GetPosition(), Saturated(degrees * kDeg2Rad));
        impl_->syncedRot = o->rotation();
    }
}

Vec2 Rigidbody2D::velocity() const {
    if (!impl_) return {};
    if (impl_->body) {
        const b2Vec2& v = impl_->body->GetLinearVelocity();
        return {v.x, v.y};
    }
    return impl_->velocity;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!impl_) return;
    if (impl_->body) {
        impl_->body->SetLinearVelocity({Saturated(v.x), Saturated(v.y)});
    } else {
        // Kept as given; only values handed to Box2D pass through Saturated.
        impl_->velocity = v;
    }
}

float Rigidbody2D::angularVelocity() const {
    if (!impl_) return 0;
    // The waiting value is already in degrees, so only the body's is converted.
    return impl_->body ? impl_->body->GetAngularVelocity() * kRad2Deg : impl_->angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degPerSecond) {
    if (!impl_) return;
    if (impl_->body) {
        impl_->body->SetAngularVelocity(Saturated(degPerSecond * kDeg2Rad));
    } else {
        impl_->angularVelocity = degPerSecond;
    }
}

// Tests the public bodyType field, so a type change counts here before Box2D has heard of it.
// Forces add up over several calls. As an impulse, (4, 0) on a mass of 2 moving at (1, 0) gives
// (3, 0); the lower bound on mass keeps a mass of 0 from dividing by zero.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!impl_ || bodyType != static_cast<int>(BodyType::Dynamic)) return;
    if (mode == ForceMode2D::Force) {
        impl_->force += force;
        return;
    }
    // An impulse changes the velocity at once by impulse / mass (the mass field, even before Box2D has it).
    SetVelocity(velocity() + force / std::max(mass, kMinMass));
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!impl_ || bodyType != static_cast<int>(BodyType::Dynamic)) return;
    if (mode == ForceMode2D::Force) {
        impl_->torque += torque;
    } else if (impl_->body && impl_->live && !impl_->massDirty) {
        // Converting to radians makes the result degrees-based: an impulse of 90 on an inertia of
        // 3 adds 30 degrees per second. The last argument wakes a sleeping body.
        impl_->body->ApplyAngularImpulse(Saturated(torque * kDeg2Rad), true);
    } else {
        impl_->angularImpulse += torque;  // needs the inertia, known once the next step has set the mass
    }
}

void Rigidbody2D::MovePosition(Vec2 p) {
    if (!impl_) {
        if (GameObject* o = gameObject()) o->SetPosition({p.x, p.y, o->position().z});
        return;
    }
    // Only one target is held, so a second call before the step replaces the first.
    impl_->moveRequested = true;
    impl_->moveTarget = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!impl_) {
        if (GameObject* o = gameObject()) o->SetRotation(degrees);
        return;
    }
    impl_->rotateRequested = true;
    impl_->rotateTarget = degrees;
}

void Rigidbody2D::SetSimulated(bool on) {
    // Only the field changes, with no call into Box2D, which refuses such changes while it is
    // stepping.
    simulated = on;
}

void Rigidbody2D::SetBodyType(BodyType type) {
    bodyType = static_cast<int>(type);
}

void Rigidbody2D::Describe(ClassInfo<Rigidbody2D>& c) {
    c.Field("bodyType", &Rigidbody2D::bodyType).Range(0, 2);
    c.Field("mass", &Rigidbody2D::mass).Range(0, kMaxMass);
    c.Field("linearDrag", &Rigidbody2D::linearDrag).Range(0, kMaxDrag);
    c.Field("angularDrag", &Rigidbody2D::angularDrag).Range(0, kMaxDrag);
    c.Field("gravityScale", &Rigidbody2D::gravityScale).Range(-kMaxGravityScale, kMaxGravityScale);
    c.Field("freezeRotation", &Rigidbody2D::freezeRotation);
    c.Field("simulated", &Rigidbody2D::simulated);
    c.Field("bullet", &Rigidbody2D::bullet);
    c.Field("interpolate", &Rigidbody2D::interpolate);
}
