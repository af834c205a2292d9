#pragma once
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "platform/core/Coroutine.h"

class Component;
class RoutineScheduler;

/// What a suspended routine waits for.
enum class WaitKind : uint8_t { None, Seconds, Frame, FixedStep, Routines, RoutineEnd };

/// A timed routine: a C++20 coroutine owned by a component and run by its scene's scheduler.
/// Write it as `Routine Blink() { ...; co_await Wait(0.12f); }` and start it with StartRoutine.
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;  ///< set when started
        Component* owner = nullptr;             ///< the component that started it
        uint32_t name = 0;                      ///< interned name, 0 when started without one
        WaitKind wait = WaitKind::None;         ///< what it waits for now
        double wakeTime = 0;                    ///< game time to wake at, for Seconds waits
        int64_t stamp = 0;                      ///< frame or step counter when it suspended
        bool stopped = false;                   ///< stopped by name or with its owner
        bool running = false;                   ///< inside resume() right now
        uint32_t awaitedName = 0;               ///< the routine name whose end it waits for (RoutineEnd)
        double endedAt = 0;                     ///< game time its last step ran at, once it has ended
        /// The routines it awaits (WaitKind::Routines), resumed in its place.
        std::vector<coro::coroutine_handle<promise_type>> awaited;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    /// Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(h_, {}); }
    /// True when this holds a coroutine.
    bool valid() const { return static_cast<bool>(h_); }
    /// The coroutine, still owned by this routine (null when empty).
    Handle handle() const { return h_; }

private:
    Handle h_;
};

/// Awaitable: suspends for a number of seconds of scaled game time.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Awaitable: suspends until the next frame's routine phase.
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Awaitable: suspends until after the next physics step.
struct WaitNextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Awaitable: runs routines inside the awaiting one and goes on once every one of them has ended or been
/// stopped. Their first steps run at once, in order, inside the co_await; afterwards they are resumed in
/// the awaiting routine's place among the scheduler's routines, for the same component, and the awaiting
/// routine goes on in the very step the last of them ends (as if their code were written out in it).
/// Stopping the awaiting routine stops them; an awaited routine stopped alone (by its name) counts as
/// ended. Write `co_await RunToEnd(Attack())` or `co_await RunAllToEnd(Left(), Right())`.
class RunRoutines {
public:
    RunRoutines() = default;
    /// `names` gives awaited routines a name (interned, 0 for none) by position; missing names are 0.
    explicit RunRoutines(std::vector<Routine> routines, std::vector<uint32_t> names = {})
        : routines_(std::move(routines)), names_(std::move(names)) {}
    bool await_ready() const noexcept { return routines_.empty(); }
    bool await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}

private:
    std::vector<Routine> routines_;  // owned here, in the awaiting routine's frame, until it goes on
    std::vector<uint32_t> names_;
};

/// Runs one routine inside the awaiting one; goes on when it has ended.
inline RunRoutines RunToEnd(Routine routine) {
    std::vector<Routine> one;
    one.push_back(std::move(routine));
    return RunRoutines(std::move(one));
}
/// Runs a group of routines side by side inside the awaiting one; goes on when all have ended.
template <class... R>
RunRoutines RunAllToEnd(R&&... routines) {
    std::vector<Routine> group;
    (group.push_back(std::forward<R>(routines)), ...);
    return RunRoutines(std::move(group));
}

/// Awaitable: waits until no routine of that name runs on the awaiting routine's component any more
/// (started apart, for example by StartRoutine). It is looked at after every physics step, in the awaiting
/// routine's place, and goes on at once when none runs. Get one from Component::WaitForRoutine.
struct WaitRoutineEnd {
    uint32_t name;  ///< interned routine name
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled game time (stands still while paused).
inline WaitSeconds Wait(float seconds) {
    return {seconds};
}
/// Waits for the next frame.
inline WaitNextFrame NextFrame() {
    return {};
}
/// Waits for the next physics step.
inline WaitNextFixedStep NextFixedStep() {
    return {};
}
