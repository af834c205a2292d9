#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "platform/core/Msg.h"
#include "platform/core/Value.h"

class Component;
class GameObject;
class Scene;

/// The core happenings the trace follows (a named message's delivery is told to
/// CoreObserver::OnMessage).
enum class CoreEventKind : uint8_t {
    MessageSending,   ///< a named message is about to be delivered: object (the target, may be null), name;
                      ///< the OnMessage call after its delivery closes it, so nested messages nest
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

/// Sees the core happenings of one engine (the trace is one). Install it with Engine::SetObserver; it is
/// called synchronously where things happen and must not change the scene. The engine runs exactly the
/// same code whether or not an observer is installed: the observer is only told.
class CoreObserver {
public:
    virtual ~CoreObserver() = default;
    /// A core happening of the engine's scenes.
    virtual void OnCore(const CoreEvent& event) = 0;
    /// A named message has been delivered to `received` components of `target` (null: none).
    virtual void OnMessage(const GameObject* sender, const GameObject* target, Msg message,
                           const Value& value, int received) = 0;
};

namespace detail {
/// How many engines of the process have an observer: a named message, the hottest path, looks no further
/// while none has (a load and a branch). Kept by Engine::SetObserver.
inline std::atomic<int> g_observedEngines{0};
}  // namespace detail
