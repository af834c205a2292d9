#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/RoutineScheduler.h"

class CoreObserver;
class Engine;

/// One running scene: its objects in creation order, their routines and delayed calls.
class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene's name as loaded ("Menu", "LVL1").
    const std::string& name() const { return name_; }
    /// The engine that runs it.
    Engine& engine() const { return engine_; }

    /// Creates an empty, active object at the origin (as a child when a parent is given).
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    /// The first active object with that name (or "Parent/Child" path) in creation order, or null.
    GameObject* Find(std::string_view nameOrPath) const;
    /// Every active object with that tag, in creation order.
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    /// The first active object with that tag, or null.
    GameObject* FindWithTag(std::string_view tag) const;
    /// Every object of the scene, in creation order (destroyed ones leave at the end of the frame).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    /// Most objects (children included) a scene holds before copies are refused: a refused copy is made
    /// inactive and destroyed at the end of the frame, with one warning.
    static constexpr size_t kMaxObjects = 20000;

    /// Copies an object (a template or a scene object) with its children into the scene.
    /// The copy's root is named after the original plus "(Clone)"; references inside the copy
    /// to the original's own children and components are remapped to the copy's.
    GameObject* Instantiate(const GameObject& original, Vec3 position, float rotationZ,
                            GameObject* parent = nullptr);
    /// Copies an object keeping the original's local position and rotation.
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    /// Copies the object of a component and returns the copy's matching component.
    template <class T>
    T* Instantiate(const T& component, Vec3 position, float rotationZ, GameObject* parent = nullptr);

    /// Destroys an object and its children at the end of this frame, or after `delay` seconds of game time.
    /// Safe from any callback.
    void Destroy(GameObject* object, float delay = 0);
    /// Removes one component at the end of this frame, or after `delay` seconds.
    void Destroy(Component* component, float delay = 0);

    /// The scene's routine scheduler.
    RoutineScheduler& routines() { return routines_; }
    /// Schedules a delayed call of a component's method.
    void Invoke(Component* owner, Msg method, float seconds);
    /// Cancels delayed calls of a component (method 0: all of them).
    void CancelInvoke(const Component* owner, uint32_t method);
    /// True when a delayed call is pending.
    bool IsInvoking(const Component* owner, uint32_t method) const;
    /// Pending delayed calls.
    size_t invokeCount() const { return invokes_.size(); }

    /// A per-scene service (such as the physics world), or null: found as the engine's are, Engine::service.
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    /// Installs a per-scene service, owned by the scene and destroyed after its objects. The engine's systems
    /// install theirs when the scene is created (EngineSystem::OnSceneCreated), the scene's builder while it
    /// fills it; components only find them.
    template <class T>
    T* SetService(std::unique_ptr<T> s) {
        T* raw = s.get();
        services_[std::type_index(typeid(T))] = std::shared_ptr<void>(std::move(s));
        return raw;
    }

    // Frame phases, called by the engine in order.
    /// Runs Start of components that became live; repeats for objects created by those starts.
    void StartPending();
    /// Runs FixedUpdate of enabled, started components on active objects.
    void FixedUpdateAll();
    /// Runs Update of enabled, started components on active objects.
    void UpdateAll();
    /// Runs delayed calls that are due and starts timed destructions that are due.
    void RunDueCalls();
    /// Removes objects and components whose destruction was asked for.
    void FlushDestroyed();
    /// Removes every object (used when the scene is unloaded).
    void Clear();

    /// Called when a component lands on an object of this scene.
    void OnComponentAdded(Component* c);

private:
    struct DelayedCall {
        Ref<Component> owner;
        const Component* ownerRaw;
        uint32_t method;
        double due;
        int64_t frame;
        uint64_t order;
        bool positive;  ///< a delay longer than kTimeEpsilon, which may fall due in the frame that set it
    };
    struct TimedDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double due;
    };
    bool RunDueCallRound();
    void RunTimedDestroys();
    GameObject* CopyIntoScene(const GameObject& original, GameObject* parent);
    void NotifyInstantiated(const GameObject& original, const GameObject* copy);
    void MarkDestroyed(GameObject* o);
    void RemoveObject(GameObject* o, std::unordered_set<const Component*>& gone);
    void ForgetOwners(const std::unordered_set<const Component*>& gone);
    void TellForgotten(CoreObserver& observer, const Component* c) const;

    Engine& engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<DelayedCall> invokes_;
    uint64_t invokeOrder_ = 0;
    RoutineScheduler routines_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

template <class T>
T* Scene::Instantiate(const T& component, Vec3 position, float rotationZ, GameObject* parent) {
    const GameObject* src = component.gameObject();
    if (!src) return nullptr;
    GameObject* copy = Instantiate(*src, position, rotationZ, parent);
    // The matching component sits at the same index on the copy.
    const auto& comps = src->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        if (comps[i].get() == &component) return static_cast<T*>(copy->components()[i].get());
    }
    return nullptr;
}
