#pragma once
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/Coroutine.h"

class Component;
class RoutineScheduler;

/// What a suspended routine waits for.
enum class WaitKind : uint8_t { None, Seconds, Frame, FixedStep };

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
