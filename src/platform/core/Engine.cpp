/*
 * Drives the game frame by frame: RunFrame advances the clock, lets the systems sample input, runs
 * physics in fixed steps, then updates, routines, delayed calls and destructions, before the
 * systems draw. A scene asked for during a frame waits in pendingScene_ until FinishLoad, when the
 * current scene's work is done. LoadSceneNow builds the new scene beside the running one and swaps
 * only on success.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/CoreObserver.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"

namespace {
// Share of the gap that smoothDeltaTime closes each frame: from 0.020 with a delta of 0.030 it
// moves to 0.022.
constexpr float kSmoothing = 0.2f;

// Measures the phases of a frame; does nothing unless timing is on.
class PhaseClock {
public:
    explicit PhaseClock(bool on) : on_(on) {
        if (on_) last_ = Clock::now();
    }
    // Stores the time since the previous lap in `slot`.
    void Lap(double& slot) {
        if (!on_) return;
        const Clock::time_point now = Clock::now();
        slot = std::chrono::duration<double>(now - last_).count();
        last_ = now;
    }

private:
    using Clock = std::chrono::steady_clock;
    bool on_;
    Clock::time_point last_;
};
}  // namespace

Engine::Engine(uint64_t seed) : random_(seed), settings_(std::make_unique<SettingsStore>()) {}

// Systems hear of the scene's end while it still exists, and they and the templates outlive it.
// Clearing the observer takes this engine out of the process-wide count.
Engine::~Engine() {
    if (scene_) {
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneDestroying(*scene_);
        scene_.reset();
    }
    templates_.Clear();
    systems_.clear();
    SetObserver(nullptr);
}

// The count changes only between none and some; replacing one observer by another leaves it alone.
void Engine::SetObserver(CoreObserver* observer) {
    if (!observer_ && observer) detail::g_observedEngines.fetch_add(1, std::memory_order_relaxed);
    if (observer_ && !observer) detail::g_observedEngines.fetch_sub(1, std::memory_order_relaxed);
    observer_ = observer;
}

// A null store is ignored, because settings() dereferences the pointer unchecked.
void Engine::SetSettings(std::unique_ptr<SettingsStore> store) {
    if (store) settings_ = std::move(store);
}

bool Engine::LoadSceneNow(const std::string& name, std::string* error) {
    auto next = std::make_unique<Scene>(*this, name);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneCreated(*next);
    std::string message;
    if (builder_ && !builder_(*next, message)) {
        // Told before the refused scene is dropped, since the event points at it.
        NotifySceneLoaded(*next, false, message);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneDestroying(*next);
        next.reset();
        Warn("scene \"" + name + "\" was not loaded: " + message);
        if (error) *error = message;
        return false;
    }
    if (scene_) {
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneDestroying(*scene_);
        scene_.reset();
    }
    scene_ = std::move(next);
    // Time left over from the old scene must not give the new one extra steps.
    physicsAccumulator_ = 0;
    NotifySceneLoaded(*scene_, true, message);
    for (auto& l : listeners_) l(*scene_);
    return true;
}

void Engine::NotifySceneLoaded(const Scene& scene, bool ok, const std::string& error) {
    if (CoreObserver* observer = observer_) {
        CoreEvent e;
        e.kind = CoreEventKind::SceneLoaded;
        e.scene = &scene;
        e.ok = ok;
        e.text = &error;
        observer->OnCore(e);
    }
}

void Engine::AdvanceClock(float realSeconds) {
    GameTime& t = time_;
    t.frameCount++;
    t.unscaledDeltaTime = std::min(std::max(realSeconds, 0.0f), t.maximumDeltaTime);
    t.deltaTime = t.unscaledDeltaTime * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += t.unscaledDeltaTime;
    t.smoothDeltaTime =
        t.frameCount == 1 ? t.deltaTime : t.smoothDeltaTime + (t.deltaTime - t.smoothDeltaTime) * kSmoothing;
}

void Engine::RunPhysics() {
    GameTime& t = time_;
    if (t.timeScale <= 0 || t.fixedDeltaTime <= 0) return;
    physicsAccumulator_ += t.deltaTime;
    // A step shorter than the engine's least is run at that length, so a frame stays a bounded number of
    // steps whatever the data or the game asked for.
    const float step = std::max(t.fixedDeltaTime, kMinFixedDeltaTime);
    // With a maximum delta of 0.25 and a step of 0.125 this allows 3 steps. A timeScale above 1
    // can push deltaTime past that maximum, and the cap still holds.
    const int maxSteps = static_cast<int>(std::ceil(t.maximumDeltaTime / step)) + 1;
    const float frameDelta = t.deltaTime;
    int steps = 0;
    // fixedDeltaTime is read again before each step, so game code that zeroes it during a step
    // ends the loop. The tolerance accepts a step that rounding left just short.
    while (physicsAccumulator_ + 1e-7 >= step && steps < maxSteps && t.fixedDeltaTime > 0) {
        const float dt = step;
        physicsAccumulator_ -= dt;
        ++steps;
        ++t.fixedStepCount;
        t.inFixedStep = true;
        // Code run inside the step sees the step length as deltaTime; the frame's value returns
        // afterwards for Update.
        t.deltaTime = dt;
        scene_->StartPending();
        scene_->FixedUpdateAll();
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep(*scene_, dt);
        scene_->routines().ResumeFixedStep();
        t.inFixedStep = false;
        t.deltaTime = frameDelta;
    }
    // At the cap the backlog is dropped, so a slow frame does not burden the next.
    if (steps >= maxSteps) physicsAccumulator_ = 0;
}

void Engine::RunFrame(float realSeconds) {
    PhaseClock clock(timing_);
    AdvanceClock(realSeconds);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame(*this);
    clock.Lap(timings_.input);
    if (scene_) {
        scene_->StartPending();
        RunPhysics();
        clock.Lap(timings_.physics);
        scene_->StartPending();
        scene_->UpdateAll();
        clock.Lap(timings_.updates);
        scene_->routines().ResumeFrame();
        scene_->RunDueCalls();
        clock.Lap(timings_.routines);
        scene_->FlushDestroyed();
    }
    FinishLoad();
    clock.Lap(timings_.cleanup);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame(*this);
    clock.Lap(timings_.draw);
    settings_->FrameEnded();
}

void Engine::FinishLoad() {
    if (pendingScene_.empty()) return;
    std::string name;
    // Emptied before loading, so a LoadScene call made during the load survives for the next
    // frame.
    name.swap(pendingScene_);
    LoadSceneNow(name);
}
