#pragma once
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/core/Routine.h"

class CoreObserver;
struct GameTime;

/// Runs the timed routines of one scene, in the order they were started.
class RoutineScheduler {
public:
    /// Runs on `time`; `observer` is the slot of the engine's observer (told of named routines starting,
    /// stopping and ending).
    RoutineScheduler(const GameTime& time, CoreObserver* const& observer)
        : time_(time), observer_(observer) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts a routine for `owner`; its first step runs at once, inside this call.
    void Start(Routine routine, Component* owner, uint32_t name);
    /// Stops every running routine of that name on that component (0 stops all of its routines), also
    /// one that another routine awaits.
    void Stop(const Component* owner, uint32_t name);
    /// Stops every routine of the given components.
    void StopOwners(const std::unordered_set<const Component*>& owners);
    /// Tells `observer` of every named routine of `owner` that Stop(owner, 0) would stop, stopping none.
    void TellStopped(CoreObserver& observer, const Component* owner) const;
    /// True when a routine of that name runs on that component (started or awaited).
    bool IsRunning(const Component* owner, uint32_t name) const;
    /// Resumes routines waiting for the next frame or whose seconds have passed.
    void ResumeFrame();
    /// Resumes routines waiting for the next physics step.
    void ResumeFixedStep();
    /// Number of live routines.
    size_t count() const;
    /// Destroys finished and stopped routines that are not running.
    void Compact();

    /// The scene's game time (scaled seconds).
    double now() const;
    /// The moment new waits and delayed calls count from: the time the running step or delayed call fell
    /// due while one runs, else now(). Chaining from it keeps a run of waits exact in game time.
    double clock() const { return hasDue_ ? due_ : now(); }
    /// Runs `fn` as if at game time `due` (waits and delayed calls it starts count from there).
    template <class F>
    void RunAt(double due, F&& fn) {
        const bool hadDue = hasDue_;
        const double before = due_;
        hasDue_ = true;
        due_ = due;
        fn();
        hasDue_ = hadDue;
        due_ = before;
    }
    /// The engine's observer, or null.
    CoreObserver* observer() const { return observer_; }
    /// The current frame number.
    int64_t frame() const;
    /// The current physics step number.
    int64_t step() const;

private:
    friend class RunRoutines;
    void Resume(Routine::Handle h);
    void CatchUp(Routine::Handle h);
    void ResumeAwaited(Routine::Handle h, bool fixedStep);
    double EndOf(const std::vector<Routine::Handle>& group) const;
    bool DueAtFrame(const Routine::promise_type& p) const;
    bool DueAtStep(const Routine::promise_type& p) const;
    void Stop(Routine::Handle h, const Component* owner, uint32_t name);
    const GameTime& time_;
    CoreObserver* const& observer_;
    std::vector<Routine::Handle> routines_;
    double due_ = 0;
    bool hasDue_ = false;
};
