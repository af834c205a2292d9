#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Core.h"

/// A deterministic engine for tests: in-memory settings, no window or sound, frames of exactly 1/30 s.
class TestWorld {
public:
    explicit TestWorld(uint64_t seed = 1, const std::string& sceneName = "Test");
    ~TestWorld();

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scene(); }
    GameTime& time() { return engine_->time(); }

    /// Creates an object in the current scene.
    GameObject* Create(const std::string& name, Vec3 position = {}, GameObject* parent = nullptr);
    /// Creates an object with one component of type T and returns the component.
    template <class T>
    T* CreateWith(const std::string& name, Vec3 position = {}) {
        return Create(name, position)->AddComponent<T>();
    }
    /// Runs `n` frames of 1/30 s.
    void Frames(int n = 1);
    /// Runs frames until `seconds` of real time have passed.
    void Seconds(float seconds);
    /// Runs one frame whose input phase calls `press`, where a button press or a key reaches the game:
    /// after the clock has moved on, before the frame's updates.
    void PressFrame(std::function<void()> press);

    /// The steps a loop of `wait`-second waits has taken `frames` frames after it started (its first step
    /// runs at once): one a wait, however many fall within a frame.
    static int LoopSteps(int frames, float wait);

    static constexpr float kFrame = 1.0f / 30.0f;

private:
    class InputPhase;
    std::unique_ptr<Engine> engine_;
    InputPhase* inputPhase_ = nullptr;
};
