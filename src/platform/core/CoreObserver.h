#pragma once
#include <cstdint>
#include <string>

class Component;
class GameObject;
class Scene;

/// The core happenings the trace follows (a named message's delivery is told to the MessageObserver).
enum class CoreEventKind : uint8_t {
    MessageSending,   ///< a named message is about to be delivered: object (the target, may be null), name;
                      ///< the MessageObserver call after its delivery closes it, so nested messages nest
    InvokeScheduled,  ///< a delayed call was scheduled: component, name, seconds (the delay)
    InvokeCancelled,  ///< a pending delayed call was cancelled: component, name
    InvokeRun,        ///< a due delayed call is about to run: component, name
    RoutineStarted,   ///< a routine was started by name: component, name
    RoutineStopped,  ///< a running named routine was stopped (by name or with its component): component, name
    RoutineEnded,    ///< a named routine ran to its end: component, name
    Instantiated,    ///< an object was copied into a scene: object (the copy's root), original
    Destroyed,       ///< an object was asked to be destroyed: object, seconds (the delay)
    SceneLoaded,     ///< a scene load finished: scene, ok (false: refused, text holds why)
};

/// One core happening; only the members its kind names are set.
struct CoreEvent {
    CoreEventKind kind = CoreEventKind::InvokeScheduled;  ///< what happened
    const Component* component = nullptr;                 ///< the component concerned
    const GameObject* object = nullptr;                   ///< the object concerned
    const GameObject* original = nullptr;                 ///< the template or object copied
    const Scene* scene = nullptr;                         ///< the scene loaded
    uint32_t name = 0;                                    ///< interned method or routine name
    double seconds = 0;                                   ///< a delay, seconds of game time
    const std::string* text = nullptr;                    ///< why a scene was refused
    bool ok = true;                                       ///< false for a refused scene
};

/// An event about a component's delayed call or routine.
inline CoreEvent ComponentEvent(CoreEventKind kind, const Component* component, uint32_t name,
                                double seconds = 0) {
    CoreEvent e;
    e.kind = kind;
    e.component = component;
    e.name = name;
    e.seconds = seconds;
    return e;
}

/// A hook that sees core happenings (the trace installs one). Called synchronously where they happen;
/// it must not change the scene.
using CoreObserver = void (*)(const CoreEvent& event);

namespace detail {
/// The installed observer; null when nobody listens (each call site checks it first, so this costs a load).
inline CoreObserver g_coreObserver = nullptr;
}  // namespace detail

/// Installs or removes (null) the core observer.
inline void SetCoreObserver(CoreObserver observer) {
    detail::g_coreObserver = observer;
}
/// The installed core observer, or null.
inline CoreObserver coreObserver() {
    return detail::g_coreObserver;
}
