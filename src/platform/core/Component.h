#pragma once
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/Math.h"
#include "platform/core/Msg.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Value.h"

class GameObject;
class Scene;
class Engine;
class Collider2D;
struct Collision2D;
struct GameTime;
class Random;
class SettingsStore;

/// A piece of behaviour attached to a scene object. Game classes derive from it (directly or
/// through another component) and declare themselves with SF_COMPONENT.
class Component : public Lifetime {
public:
    using Base = Component;
    static constexpr const char* kClassName = "Component";

    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    /// Runs once, before the first frame update, when the component is enabled on an active object.
    virtual void Start() {}
    /// Runs every frame while enabled on an active object.
    virtual void Update() {}
    /// Runs at every physics step while enabled on an active object.
    virtual void FixedUpdate() {}
    /// A solid collision with this object's body began (delivered after the physics step).
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    /// Another collider entered a trigger of this object, or this trigger entered it.
    virtual void OnTriggerEnter2D(Collider2D&) {}
    /// Another collider stays in a trigger of this object (every physics step while they overlap).
    virtual void OnTriggerStay2D(Collider2D&) {}
    /// Called once the component sits on an object of a running scene (engine components hook in here).
    virtual void OnAttached() {}

    /// The class description used for messages, routines and data.
    virtual const ClassInfoBase& Info() const;
    /// Data fields, messages and routines of Component itself: none.
    static void Describe(ClassInfo<Component>&) {}

    /// The object this component is attached to.
    GameObject* gameObject() const { return object_; }
    /// The scene of the object (undefined for templates, which are in no scene).
    Scene& scene() const;
    /// The engine running the scene.
    Engine& engine() const;
    /// The game clock.
    const GameTime& time() const;
    /// The run's random generator.
    Random& random() const;
    /// The stored settings.
    SettingsStore& settings() const;

    /// Whether this component takes part in updates.
    bool enabled() const { return enabled_; }
    /// Enables or disables updates (messages still arrive while disabled).
    void SetEnabled(bool on) { enabled_ = on; }
    /// Whether Start has run.
    bool started() const { return started_; }
    /// The cached class description (set when the component is attached to an object).
    const ClassInfoBase* classInfo() const { return info_; }

    /// Starts the routine described under that name, with an optional argument; its first step runs now.
    bool StartRoutine(Msg name, const Value& arg = {});
    /// Starts an unnamed routine; its first step runs now.
    void StartRoutine(Routine routine);
    /// Awaitable: runs the routine described under that name inside the awaiting routine, stoppable and
    /// found by that name like a started one, and goes on when it has ended (at once when there is none).
    /// Use it from a routine of this component: `co_await RunRoutine("Scatter");`.
    RunRoutines RunRoutine(Msg name, const Value& arg = {});
    /// Awaitable: waits until no routine of that name runs on this component (looked at after every
    /// physics step). Use it from a routine of this component: `co_await WaitForRoutine("Scatter");`.
    WaitRoutineEnd WaitForRoutine(Msg name) const { return {name.id()}; }
    /// Stops every running routine of that name on this component.
    void StopRoutine(Msg name);
    /// Stops every routine of this component.
    void StopAllRoutines();
    /// True when a routine of that name runs on this component.
    bool IsRoutineRunning(Msg name) const;
    /// Calls the named method of this component after `seconds` of game time.
    void Invoke(Msg method, float seconds);
    /// Cancels the pending delayed calls of that method on this component.
    void CancelInvoke(Msg method);
    /// Cancels every pending delayed call of this component.
    void CancelInvoke();
    /// True when a delayed call of that method is pending.
    bool IsInvoking(Msg method) const;
    /// Sends a named message from this component's object; returns how many components received it.
    int SendMessage(GameObject* target, Msg message, const Value& value = {}) const;

    /// The first component of type T on this object, or null.
    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* object_ = nullptr;
    const ClassInfoBase* info_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
};

/// The engine's description of class T, built on first use.
template <class T>
const ClassInfoBase& ClassOf() {
    static const ClassInfoBase* info = [] {
        auto* c = new ClassInfo<T>(T::kClassName);
        if constexpr (!std::is_same_v<T, Component>) {
            const ClassInfoBase& base = ClassOf<typename T::Base>();
            c->base_ = &base;
            c->fields_ = base.fields_;
            c->handlers_ = base.handlers_;
            c->routines_ = base.routines_;
            c->hasUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
            c->hasFixedUpdate_ = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
            if constexpr (std::is_same_v<decltype(&T::Describe), void (*)(ClassInfo<T>&)>) T::Describe(*c);
        }
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            c->create_ = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        }
        if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
            c->clone_ = [](const Component& o) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(o));
            };
        }
        return c;
    }();
    return *info;
}

#include "platform/core/GameObject.h"
