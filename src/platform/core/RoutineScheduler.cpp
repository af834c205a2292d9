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

namespace {
bool AllEnded(const std::vector<Routine::Handle>& routines) {
    return std::all_of(routines.begin(), routines.end(),
                       [](Routine::Handle h) { return h.done() || h.promise().stopped; });
}

bool Awaits(Routine::Handle h, const Component* owner, uint32_t name) {
    const auto& p = h.promise();
    if (p.stopped || h.done()) return false;
    if (p.owner == owner && p.name == name) return true;
    return std::any_of(p.awaited.begin(), p.awaited.end(),
                       [&](Routine::Handle c) { return Awaits(c, owner, name); });
}
}  // namespace

bool RunRoutines::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    RoutineScheduler& scheduler = *p.scheduler;
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (!routines_[i].valid()) continue;
        Routine::Handle c = routines_[i].handle();
        auto& cp = c.promise();
        cp.scheduler = &scheduler;
        cp.owner = p.owner;
        cp.name = i < names_.size() ? names_[i] : 0;
        p.awaited.push_back(c);
        if (CoreObserver* observer = scheduler.observer(); observer && cp.name != 0) {
            observer->OnCore(ComponentEvent(CoreEventKind::RoutineStarted, cp.owner, cp.name));
        }
        scheduler.Resume(c);
    }
    if (AllEnded(p.awaited)) {
        p.awaited.clear();
        return false;  // every one ended in its first step: go on at once
    }
    p.wait = WaitKind::Routines;
    return true;
}

bool WaitRoutineEnd::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    if (!p.scheduler->IsRunning(p.owner, name)) return false;
    p.wait = WaitKind::RoutineEnd;
    p.awaitedName = name;
    p.stamp = p.scheduler->step();
    return true;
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
    if (CoreObserver* observer = observer_; observer && name != 0) {
        observer->OnCore(ComponentEvent(CoreEventKind::RoutineStarted, owner, name));
    }
    Resume(h);
}

void RoutineScheduler::Resume(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = WaitKind::None;
    p.running = true;
    h.resume();
    p.running = false;
    if (h.done()) p.endedAt = clock();
    if (CoreObserver* observer = observer_; observer && p.name != 0 && h.done() && !p.stopped) {
        observer->OnCore(ComponentEvent(CoreEventKind::RoutineEnded, p.owner, p.name));
    }
}

void RoutineScheduler::Stop(const Component* owner, uint32_t name) {
    for (auto h : routines_) Stop(h, owner, name);
}

void RoutineScheduler::Stop(Routine::Handle h, const Component* owner, uint32_t name) {
    auto& p = h.promise();
    if (p.owner == owner && (name == 0 || p.name == name)) {
        if (CoreObserver* observer = observer_; observer && p.name != 0 && !p.stopped && !h.done()) {
            observer->OnCore(ComponentEvent(CoreEventKind::RoutineStopped, owner, p.name));
        }
        p.stopped = true;
    }
    for (auto c : p.awaited) Stop(c, owner, name);
}

namespace {
void TellStoppedIn(Routine::Handle h, CoreObserver& observer, const Component* owner) {
    const auto& p = h.promise();
    if (p.owner == owner && p.name != 0 && !p.stopped && !h.done()) {
        observer.OnCore(ComponentEvent(CoreEventKind::RoutineStopped, owner, p.name));
    }
    for (auto c : p.awaited) TellStoppedIn(c, observer, owner);
}
}  // namespace

void RoutineScheduler::TellStopped(CoreObserver& observer, const Component* owner) const {
    for (auto h : routines_) TellStoppedIn(h, observer, owner);
}

void RoutineScheduler::StopOwners(const std::unordered_set<const Component*>& owners) {
    for (auto h : routines_) {
        if (owners.count(h.promise().owner)) h.promise().stopped = true;
    }
}

bool RoutineScheduler::IsRunning(const Component* owner, uint32_t name) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](Routine::Handle h) { return Awaits(h, owner, name); });
}

bool RoutineScheduler::DueAtFrame(const Routine::promise_type& p) const {
    if (p.stamp >= frame()) return false;
    return p.wait == WaitKind::Frame || (p.wait == WaitKind::Seconds && now() + kTimeEpsilon >= p.wakeTime);
}

bool RoutineScheduler::DueAtStep(const Routine::promise_type& p) const {
    if (p.stamp >= step()) return false;
    if (p.wait == WaitKind::RoutineEnd) return !IsRunning(p.owner, p.awaitedName);
    return p.wait == WaitKind::FixedStep;
}

// The moment a group of awaited routines ended: when the last of them ran its last step (the time that
// step fell due), or now when one was stopped.
double RoutineScheduler::EndOf(const std::vector<Routine::Handle>& group) const {
    double end = 0;
    for (Routine::Handle c : group) end = std::max(end, c.done() ? c.promise().endedAt : now());
    return end;
}

// A routine that awaits others: those that are due run in its place, and it goes on in the same step
// once the last of them has ended, as if at the moment the last one ended, so that its next wait counts
// from there as it would in one written-out routine (and a wait already due runs in this frame). It
// counts as running meanwhile: an awaited routine that stops it does not free it under its own feet.
void RoutineScheduler::ResumeAwaited(Routine::Handle h, bool fixedStep) {
    auto& p = h.promise();
    p.running = true;
    for (size_t i = 0; i < p.awaited.size(); ++i) {
        Routine::Handle c = p.awaited[i];
        auto& cp = c.promise();
        if (cp.stopped || c.done() || cp.running) continue;
        if (cp.wait == WaitKind::Routines) {
            ResumeAwaited(c, fixedStep);
        } else if (!fixedStep && cp.wait == WaitKind::Seconds && DueAtFrame(cp)) {
            CatchUp(c);
        } else if (fixedStep ? DueAtStep(cp) : DueAtFrame(cp)) {
            Resume(c);
        }
    }
    p.running = false;
    if (p.stopped || !AllEnded(p.awaited)) return;
    const double ended = EndOf(p.awaited);
    p.awaited.clear();
    RunAt(ended, [&] { Resume(h); });
    if (!fixedStep && p.wait == WaitKind::Seconds && now() + kTimeEpsilon >= p.wakeTime) CatchUp(h);
}

void RoutineScheduler::ResumeFrame() {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        Routine::Handle h = routines_[i];
        auto& p = h.promise();
        if (p.stopped || h.done() || p.running) continue;
        if (p.wait == WaitKind::Routines) {
            ResumeAwaited(h, false);
        } else if (p.wait == WaitKind::Seconds && DueAtFrame(p)) {
            CatchUp(h);
        } else if (DueAtFrame(p)) {
            Resume(h);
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
    for (size_t i = 0; i < n; ++i) {
        Routine::Handle h = routines_[i];
        auto& p = h.promise();
        if (p.stopped || h.done() || p.running) continue;
        if (p.wait == WaitKind::Routines) {
            ResumeAwaited(h, true);
        } else if (DueAtStep(p)) {
            Resume(h);
        }
    }
    Compact();
}

size_t RoutineScheduler::count() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](Routine::Handle h) {
        return !h.done() && !h.promise().stopped;
    }));
}

void RoutineScheduler::Compact() {
    // The predicate destroys the coroutine as it reports it dead. This relies on remove_if testing
    // each handle exactly once; it also keeps the survivors in start order.
    auto dead = [](Routine::Handle h) {
        const auto& p = h.promise();
        if (p.running || !(h.done() || p.stopped)) return false;
        h.destroy();
        return true;
    };
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), dead), routines_.end());
}
