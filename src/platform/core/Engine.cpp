#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"

namespace {
constexpr float kSmoothing = 0.2f;
}

Engine::Engine(uint64_t seed) : random_(seed), settings_(std::make_unique<SettingsStore>()) {}

Engine::~Engine() {
    if (scene_) {
        for (auto& s : systems_) s->OnSceneDestroying(*scene_);
        scene_.reset();
    }
    templates_.Clear();
    systems_.clear();
}

void Engine::SetSettings(std::unique_ptr<SettingsStore> store) {
    if (store) settings_ = std::move(store);
}

bool Engine::LoadSceneNow(const std::string& name, std::string* error) {
    auto next = std::make_unique<Scene>(*this, name);
    for (auto& s : systems_) s->OnSceneCreated(*next);
    std::string message;
    if (builder_ && !builder_(*next, message)) {
        for (auto& s : systems_) s->OnSceneDestroying(*next);
        next.reset();
        Warn("scene \"" + name + "\" was not loaded: " + message);
        if (error) *error = message;
        return false;
    }
    if (scene_) {
        for (auto& s : systems_) s->OnSceneDestroying(*scene_);
        scene_.reset();
    }
    scene_ = std::move(next);
    physicsAccumulator_ = 0;
    for (auto& l : listeners_) l(*scene_);
    return true;
}

void Engine::AdvanceClock(float realSeconds) {
    GameTime& t = time_;
    t.frameCount++;
    t.unscaledDeltaTime = std::min(std::max(realSeconds, 0.0f), t.maximumDeltaTime);
    t.deltaTime = t.unscaledDeltaTime * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += t.unscaledDeltaTime;
    t.smoothDeltaTime = t.frameCount == 1 ? t.deltaTime : t.smoothDeltaTime + (t.deltaTime - t.smoothDeltaTime) * kSmoothing;
}

void Engine::RunPhysics() {
    GameTime& t = time_;
    if (t.timeScale <= 0 || t.fixedDeltaTime <= 0) return;
    physicsAccumulator_ += t.deltaTime;
    const int maxSteps = static_cast<int>(std::ceil(t.maximumDeltaTime / t.fixedDeltaTime)) + 1;
    const float frameDelta = t.deltaTime;
    int steps = 0;
    while (physicsAccumulator_ + 1e-7 >= t.fixedDeltaTime && steps < maxSteps && t.fixedDeltaTime > 0) {
        const float dt = t.fixedDeltaTime;
        physicsAccumulator_ -= dt;
        ++steps;
        ++t.fixedStepCount;
        t.inFixedStep = true;
        t.deltaTime = dt;
        scene_->StartPending();
        scene_->FixedUpdateAll();
        for (auto& s : systems_) s->PhysicsStep(*scene_, dt);
        scene_->routines().ResumeFixedStep();
        t.inFixedStep = false;
        t.deltaTime = frameDelta;
    }
    if (steps >= maxSteps) physicsAccumulator_ = 0;
}

void Engine::RunFrame(float realSeconds) {
    AdvanceClock(realSeconds);
    for (auto& s : systems_) s->BeginFrame(*this);
    if (scene_) {
        scene_->StartPending();
        RunPhysics();
        scene_->StartPending();
        scene_->UpdateAll();
        scene_->routines().ResumeFrame();
        scene_->RunDueCalls();
        scene_->FlushDestroyed();
    }
    FinishLoad();
    for (auto& s : systems_) s->EndFrame(*this);
    if (settings_->dirty()) settings_->Flush();
}

void Engine::FinishLoad() {
    if (pendingScene_.empty()) return;
    std::string name;
    name.swap(pendingScene_);
    LoadSceneNow(name);
}
