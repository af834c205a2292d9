#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/CoreObserver.h"
#include "platform/core/Time.h"

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    // The wait counts from the moment the previous one fell due, not from the frame that noticed it.
    p.wait = seconds > kTimeEpsilon ? WaitKind::Seconds : WaitKind::Frame;
    p.wakeTime = p.scheduler->clock() + seconds;
    p.stamp = p.scheduler->frame();
}

void WaitNextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::Frame;
    p.stamp = p.scheduler->frame();
}

void WaitNextFixedStep::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::FixedStep;
    p.stamp = p.scheduler->step();
}

RoutineScheduler::~RoutineScheduler() {
    for (auto h : routines_) h.destroy();
}

double RoutineScheduler::now() const {
    return time_.time;
}
int64_t RoutineScheduler::frame() const {
    return time_.frameCount;
}
int64_t RoutineScheduler::step() const {
    return time_.fixedStepCount;
}

void RoutineScheduler::Start(Routine routine, Component* owner, uint32_t name) {
    if (!routine.valid()) return;
    Routine::Handle h = routine.Release();
    auto& p = h.promise();
    p.scheduler = this;
    p.owner = owner;
    p.name = name;
    routines_.push_back(h);
    if (CoreObserver observe = coreObserver(); observe && name != 0) {
        observe(ComponentEvent(CoreEventKind::RoutineStarted, owner, name));
    }
    Resume(h);
}

void RoutineScheduler::Resume(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = WaitKind::None;
    p.running = true;
    h.resume();
    p.running = false;
    if (CoreObserver observe = coreObserver(); observe && p.name != 0 && h.done() && !p.stopped) {
        observe(ComponentEvent(CoreEventKind::RoutineEnded, p.owner, p.name));
    }
}

void RoutineScheduler::Stop(const Component* owner, uint32_t name) {
    for (auto h : routines_) {
        auto& p = h.promise();
        if (p.owner != owner || (name != 0 && p.name != name)) continue;
        if (CoreObserver observe = coreObserver(); observe && p.name != 0 && !p.stopped && !h.done()) {
            observe(ComponentEvent(CoreEventKind::RoutineStopped, owner, p.name));
        }
        p.stopped = true;
    }
}

void RoutineScheduler::StopOwners(const std::unordered_set<const Component*>& owners) {
    for (auto h : routines_) {
        if (owners.count(h.promise().owner)) h.promise().stopped = true;
    }
}

bool RoutineScheduler::IsRunning(const Component* owner, uint32_t name) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](Routine::Handle h) {
        const auto& p = h.promise();
        return p.owner == owner && p.name == name && !p.stopped && !h.done();
    });
}

void RoutineScheduler::ResumeFrame() {
    const size_t n = routines_.size();
    const int64_t frameNow = frame();
    const double t = now();
    for (size_t i = 0; i < n; ++i) {
        Routine::Handle h = routines_[i];
        auto& p = h.promise();
        if (p.stopped || h.done() || p.running || p.stamp >= frameNow) continue;
        if (p.wait == WaitKind::Frame) {
            Resume(h);
        } else if (p.wait == WaitKind::Seconds && t + kTimeEpsilon >= p.wakeTime) {
            CatchUp(h);
        }
    }
    Compact();
}

// Resumes a routine whose seconds have passed, once for every wait that fell due by now, each step at the
// time its wait fell due, so that waits shorter than a frame keep their count. A pause stops the run.
void RoutineScheduler::CatchUp(Routine::Handle h) {
    auto& p = h.promise();
    for (int i = 0; i < kMaxCatchUpPerFrame; ++i) {
        RunAt(p.wakeTime, [&] { Resume(h); });
        if (p.stopped || h.done() || p.wait != WaitKind::Seconds || time_.timeScale <= 0) return;
        if (now() + kTimeEpsilon < p.wakeTime) return;
    }
}

void RoutineScheduler::ResumeFixedStep() {
    const size_t n = routines_.size();
    const int64_t stepNow = step();
    for (size_t i = 0; i < n; ++i) {
        Routine::Handle h = routines_[i];
        auto& p = h.promise();
        if (p.stopped || h.done() || p.running || p.wait != WaitKind::FixedStep || p.stamp >= stepNow)
            continue;
        Resume(h);
    }
    Compact();
}

size_t RoutineScheduler::count() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](Routine::Handle h) {
        return !h.done() && !h.promise().stopped;
    }));
}

void RoutineScheduler::Compact() {
    auto dead = [](Routine::Handle h) {
        const auto& p = h.promise();
        if (p.running || !(h.done() || p.stopped)) return false;
        h.destroy();
        return true;
    };
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), dead), routines_.end());
}
