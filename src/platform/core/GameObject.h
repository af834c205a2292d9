#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Scene;

/// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    /// Applies the transform to a point.
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// This transform after `o` (o first, then this).
    Affine2 operator*(const Affine2& o) const;
    /// The inverse transform (identity for a degenerate one).
    Affine2 Inverse() const;
};

/// An object of the running scene (or of a template): name, tag, layer, active flag,
/// transform with parent and children, and components.
class GameObject : public Lifetime {
public:
    std::string name;              ///< the object's name; copies of templates get "(Clone)" appended
    std::string tag = "Untagged";  ///< the tag searched by FindAllWithTag
    int layer = 0;                 ///< physics layer 0..31

    GameObject() = default;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    /// The object's own active flag.
    bool activeSelf() const { return active_; }
    /// Active and every parent active.
    bool activeInHierarchy() const;
    /// Sets the object's own active flag.
    void SetActive(bool active) { active_ = active; }

    /// Position relative to the parent, world units.
    Vec3 localPosition() const { return localPosition_; }
    /// Sets the position relative to the parent.
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    /// Rotation relative to the parent as x/y/z angles in degrees (z is the 2D rotation).
    Vec3 localEulerAngles() const { return localEuler_; }
    /// Sets the full local rotation, degrees.
    void SetLocalEulerAngles(Vec3 e) { localEuler_ = e; }
    /// Local rotation about z, degrees.
    float localRotation() const { return localEuler_.z; }
    /// Sets the local rotation about z, degrees (x and y rotation unchanged).
    void SetLocalRotation(float degrees) { localEuler_.z = degrees; }
    /// Scale relative to the parent.
    Vec3 localScale() const { return localScale_; }
    /// Sets the scale relative to the parent.
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    /// World position (z is carried along the chain of parents).
    Vec3 position() const;
    /// Moves the object to a world position.
    void SetPosition(Vec3 p);
    /// World rotation about z, degrees: the sum of the local z rotations up the chain.
    float rotation() const;
    /// Sets the world rotation about z, degrees.
    void SetRotation(float degrees);
    /// World scale: the product of the local scales up the chain.
    Vec3 lossyScale() const;
    /// The local-to-world transform of the x/y plane (x/y rotations of 180 degrees mirror).
    Affine2 worldMatrix() const;
    /// The local transform of the x/y plane.
    Affine2 localMatrix() const;

    /// The parent, or null for a root object.
    GameObject* parent() const { return parent_; }
    /// The children in the order they were attached.
    const std::vector<GameObject*>& children() const { return children_; }
    /// Attaches to a new parent (null: root); keeps the world position, rotation and scale by default.
    void SetParent(GameObject* parent, bool keepWorld = true);
    /// The child at a path of names ("Arm/Hand"), active or not, or null.
    GameObject* FindChild(std::string_view path) const;
    /// True when `other` is this object or one of its ancestors.
    bool IsDescendantOf(const GameObject* other) const;

    /// The components in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Adds a new component of type T with its defaults.
    template <class T>
    T* AddComponent();
    /// Adds an existing component (the loader uses it).
    Component* AddComponent(std::unique_ptr<Component> c);
    /// Adds a component without announcing it to the scene: no OnAttached, no Start until the caller
    /// passes it to Scene::OnComponentAdded (the loader announces a scene only once it is complete).
    Component* AddComponentUnannounced(std::unique_ptr<Component> c);
    /// The first component of type T (or derived from it), or null.
    template <class T>
    T* GetComponent() const;
    /// The first component of type T on this object or its descendants (active ones unless asked).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    /// Every component of type T on this object and its descendants.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// The first component whose class is or derives from `info`, or null.
    Component* GetComponent(const ClassInfoBase& info) const;

    /// Sends a named message to every component of this object; returns how many received it.
    int SendMessage(Msg message, const Value& value = {});

    /// The scene the object lives in, or null for a template.
    Scene* scene() const { return scene_; }
    /// True once Destroy was asked for (the object goes at the end of the frame).
    bool destroyPending() const { return destroyPending_; }

private:
    friend class Scene;
    friend class TemplateLibrary;
    void AttachComponent(Component* c);

    bool active_ = true;
    bool destroyPending_ = false;
    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_{1, 1, 1};
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
};

/// Sends a named message to every component of an active target; returns how many received it.
/// A missing or inactive target, or one without a receiver, does nothing.
int SendMessage(GameObject* target, Msg message, const Value& value = {}, const GameObject* sender = nullptr);

/// The object that sent the named message being delivered now (receivers may ask it, e.g. to place a
/// sound where its sender is), or null outside a delivery or for a message sent without a sender.
const GameObject* MessageSender();

template <class T>
T* GameObject::AddComponent() {
    return static_cast<T*>(AddComponent(std::make_unique<T>()));
}

namespace detail {
// T declares its own class description (SF_COMPONENT), so its place in the class chain can be looked up.
template <class T>
constexpr bool kDescribedComponent = requires {
    requires std::is_base_of_v<Component, T>;
    requires std::is_same_v<decltype(&T::Info), const ClassInfoBase& (T::*)() const>;
};
}  // namespace detail

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (detail::kDescribedComponent<T>) {
        // Walking the described class chain is several times cheaper than dynamic_cast, which the game
        // does for every object many times a frame.
        const ClassInfoBase* info = &ClassOf<T>();
        for (const auto& c : components_) {
            if (c->Info().IsA(info)) return static_cast<T*>(c.get());
        }
    } else {
        for (const auto& c : components_) {
            if (auto* p = dynamic_cast<T*>(c.get())) return p;
        }
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (GameObject* child : children_) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (const auto& c : components_) {
        if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    }
    for (GameObject* child : children_) {
        auto more = child->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return object_ ? object_->GetComponent<T>() : nullptr;
}

namespace detail {
template <class C>
Component* FindComponentOn(GameObject* o) {
    return o ? o->GetComponent<C>() : nullptr;
}
}  // namespace detail
