/*
 * Keeps a tree of objects, works out their transforms on demand and delivers named messages to
 * their components. Only local position, angles and scale are stored; world values are recomputed
 * by walking the parent_ links to the root, so a moved parent needs no refresh of its children.
 * World setters go the other way, converting through the parent's world values. SendMessage walks
 * the component list of an active target, with the sender held in a global for the duration, and
 * tells the engine's observer before and after.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

#include "platform/core/CoreObserver.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

// A determinant near zero (an axis scaled to 0) yields the identity instead of infinities.
// Otherwise the translation is pushed back through the inverted 2x2: scale 2 with tx 6 gives ia
// 0.5 and a new tx of -(0.5 * 6) = -3, so x 10 returns to 2.
Affine2 Affine2::Inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->active_) return false;
    }
    return true;
}

Affine2 GameObject::localMatrix() const {
    // Rotation order z, then x, then y; projected onto the x/y plane, so that an x or y rotation
    // of 180 degrees mirrors the object as seen by the camera looking down the z axis.
    const float rx = localEuler_.x * kDeg2Rad, ry = localEuler_.y * kDeg2Rad, rz = localEuler_.z * kDeg2Rad;
    const float cx = std::cos(rx), sx = std::sin(rx), cy = std::cos(ry), sy = std::sin(ry);
    const float cz = std::cos(rz), sz = std::sin(rz);
    // Top-left 2x2 of Ry * Rx * Rz.
    const float m00 = cy * cz + sy * sx * sz, m01 = -cy * sz + sy * sx * cz;
    const float m10 = cx * sz, m11 = cx * cz;
    Affine2 m;
    // Scaling whole columns applies the scale before the rotation, along the object's own axes.
    // With ry at 180 and the other angles 0, m00 is -1, so x is mirrored.
    m.a = m00 * localScale_.x;
    m.b = m10 * localScale_.x;
    m.c = m01 * localScale_.y;
    m.d = m11 * localScale_.y;
    m.tx = localPosition_.x;
    m.ty = localPosition_.y;
    return m;
}

Affine2 GameObject::worldMatrix() const {
    Affine2 m = localMatrix();
    // Each ancestor multiplies from the left, so the object's own transform is applied first and
    // the root's last.
    for (const GameObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

Vec3 GameObject::position() const {
    if (!parent_) return localPosition_;
    Vec2 xy = parent_->worldMatrix().Apply(localPosition_.xy());
    // z has no place in the 2D matrix, so it follows its own chain of offsets and scales,
    // unaffected by rotation.
    return {xy.x, xy.y, parent_->position().z + localPosition_.z * parent_->lossyScale().z};
}

void GameObject::SetPosition(Vec3 p) {
    if (!parent_) {
        localPosition_ = p;
        return;
    }
    Vec2 local = parent_->worldMatrix().Inverse().Apply(p.xy());
    float pz = parent_->position().z, sz = parent_->lossyScale().z;
    // Undoes the z sum in position(): parent z 1, scale 2 and a target of 5 store 2, which reads
    // back as 1 + 2 * 2. A zero scale skips the division.
    localPosition_ = {local.x, local.y, sz != 0 ? (p.z - pz) / sz : p.z};
}

float GameObject::rotation() const {
    float r = 0;
    for (const GameObject* o = this; o; o = o->parent_) r += o->localEuler_.z;
    return r;
}

void GameObject::SetRotation(float degrees) {
    // Works because rotation() is a plain sum: under a parent at 30, asking for 90 stores 60.
    // Angles are not wrapped to one turn.
    localEuler_.z = degrees - (parent_ ? parent_->rotation() : 0.0f);
}

Vec3 GameObject::lossyScale() const {
    Vec3 s = localScale_;
    for (const GameObject* p = parent_; p; p = p->parent_) {
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    }
    return s;
}

bool GameObject::IsDescendantOf(const GameObject* other) const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (o == other) return true;
    }
    return false;
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    // IsDescendantOf counts the object itself, so this refuses both self-parenting and cycles;
    // with a cycle, the loops that climb parent_ would never end.
    if (parent == parent_ || (parent && parent->IsDescendantOf(this))) return;
    // World values must be read before relinking, since they depend on the old chain of parents.
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (!keepWorld) return;
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    // World scale 3 under a parent of scale 2 becomes 1.5; an axis where the parent's scale is 0
    // keeps the world value as local.
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
}

// Descends one name per pass, taking the first child that matches and never backtracking: with two
// children called "Arm", only the first is searched for "Hand". A trailing slash is ignored.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* child : cur->children_) {
            if (child->name == part) {
                next = child;
                break;
            }
        }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path never leaves this object, and that counts as not found.
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    components_.push_back(std::move(c));
    AttachComponent(raw);
    return raw;
}

Component* GameObject::AddComponentUnannounced(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    components_.push_back(std::move(c));
    raw->object_ = this;
    raw->info_ = &raw->Info();
    return raw;
}

void GameObject::AttachComponent(Component* c) {
    c->object_ = this;
    c->info_ = &c->Info();
    // An object outside a scene, such as a template, has nobody to notify.
    if (scene_) scene_->OnComponentAdded(c);
}

Component* GameObject::GetComponent(const ClassInfoBase& info) const {
    for (const auto& c : components_) {
        if (c->Info().IsA(&info)) return c.get();
    }
    return nullptr;
}

int GameObject::SendMessage(Msg message, const Value& value) {
    return ::SendMessage(this, message, value);
}

namespace {
const GameObject* g_sender = nullptr;  // the sender of the message being delivered (main thread only)
}  // namespace

const GameObject* MessageSender() {
    return g_sender;
}

namespace {
// The engine the message goes through: the target's, else the sender's (null: neither is in a scene).
const Engine* EngineOf(const GameObject* target, const GameObject* sender) {
    const GameObject* where = target ? target : sender;
    const Scene* scene = where ? where->scene() : nullptr;
    return scene ? &scene->engine() : nullptr;
}
}  // namespace

int SendMessage(GameObject* target, Msg message, const Value& value, const GameObject* sender) {
    const bool anyObserved = detail::g_observedEngines.load(std::memory_order_relaxed) != 0;
    const Engine* engine = anyObserved ? EngineOf(target, sender) : nullptr;
    // Sent even when the target is null or inactive, so the observer also sees messages that reach
    // nobody.
    if (CoreObserver* observer = engine ? engine->observer() : nullptr) {
        CoreEvent e;
        e.kind = CoreEventKind::MessageSending;
        e.object = target;
        e.name = message.id();
        observer->OnCore(e);
    }
    int received = 0;
    if (target && target->activeInHierarchy()) {
        // Restored afterwards, so a message sent from inside a receiver leaves the outer sender in place.
        const GameObject* outer = g_sender;
        g_sender = sender;
        const uint32_t id = message.id();
        const auto& comps = target->components();
        // Index loop: a receiver may add components to its own object.
        for (size_t i = 0; i < comps.size(); ++i) {
            // The pointer stays valid if the vector grows during the call, because only the
            // unique_ptrs move. The size is read again on each pass, so a component added by a
            // receiver gets this message too.
            Component* c = comps[i].get();
            const MessageHandler* h = c->classInfo()->FindHandler(id);
            if (!h) continue;
            if (h->invoke(c, value, *h)) {
                ++received;
            } else {
                // The key joins class and message, so a mismatch repeated every frame warns once;
                // the component is not counted as a receiver.
                WarnOnce(c->classInfo()->name() + "." + message.name(),
                         "message \"" + message.name() + "\" to " + c->classInfo()->name() + " on \"" +
                             target->name + "\" carries a value of the wrong type (" + ValueToString(value) +
                             "); ignored");
            }
        }
        g_sender = outer;
    }
    // An observer installed during the delivery hears of its end.
    if (!engine && detail::g_observedEngines.load(std::memory_order_relaxed) != 0)
        engine = EngineOf(target, sender);
    // The observer is fetched again because a receiver may have changed it during delivery.
    if (CoreObserver* observer = engine ? engine->observer() : nullptr)
        observer->OnMessage(sender, target, message, value, received);
    return received;
}
