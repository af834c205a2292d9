/*
 * Ties a collider component to its record in the scene's physics world. Attaching registers the
 * collider there, and the destructor takes it out again. In between, the methods here only store a
 * value or raise a flag, and the world picks that up when it next syncs the collider.
 */
#include "platform/physics/Collider2D.h"

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsImpl.h"
#include "platform/physics/PhysicsWorld.h"

// impl_ is left null on purpose: sharing the source's record would let the copy's destructor
// remove the source's shape.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      isTrigger(other.isTrigger),
      offset(other.offset),
      friction(other.friction),
      bounciness(other.bounciness) {}

Collider2D::~Collider2D() {
    // Null for a collider that was never registered, such as a template's, or whose kind has no
    // known shape.
    if (impl_) impl_->world->RemoveCollider(impl_);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // A record without a body falls through to the walk below as well.
    if (impl_ && impl_->attachedTo) return impl_->attachedTo->component;
    // Not built yet (or no world): the nearest body on the object or above.
    for (const GameObject* o = gameObject(); o; o = o->parent()) {
        if (auto* rb = o->GetComponent<Rigidbody2D>()) return rb;
    }
    return nullptr;
}

const std::string& Collider2D::tag() const {
    // Static because a reference is returned; it must outlive the call.
    static const std::string none;
    return gameObject() ? gameObject()->tag : none;
}

void Collider2D::SetTrigger(bool on) {
    isTrigger = on;
}

void Collider2D::Refresh() {
    if (impl_) impl_->refresh = true;
}

void Collider2D::OnAttached() {
    if (PhysicsWorld* world = scene().service<PhysicsWorld>()) world->AddCollider(*this);
}

void Collider2D::Describe(ClassInfo<Collider2D>& c) {
    c.Field("isTrigger", &Collider2D::isTrigger);
    c.Field("offset", &Collider2D::offset).Range(-kMaxColliderSize, kMaxColliderSize);
    c.Field("friction", &Collider2D::friction).Range(range::kFactor);
    c.Field("bounciness", &Collider2D::bounciness).Range(range::kFactor);
}

void BoxCollider2D::Describe(ClassInfo<BoxCollider2D>& c) {
    c.Field("size", &BoxCollider2D::size).Range(-kMaxColliderSize, kMaxColliderSize);
}

void CircleCollider2D::Describe(ClassInfo<CircleCollider2D>& c) {
    c.Field("radius", &CircleCollider2D::radius).Range(-kMaxColliderSize, kMaxColliderSize);
}

void PolygonCollider2D::Describe(ClassInfo<PolygonCollider2D>& c) {
    c.Field("points", &PolygonCollider2D::points).Range(-kMaxColliderSize, kMaxColliderSize);
}
