/*
 * Wraps an engine whose clock moves only when a test runs frames, each of the fixed length kFrame.
 * The constructor installs the options store before it loads the scene. PressFrame queues a
 * callback that an engine system runs at the start of the next frame.
 */
#include "support/TestWorld.h"

#include <cmath>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/SettingsStore.h"
#include "platform/settings/OptionsStore.h"

// Runs the presses queued for the next frame at its start.
class TestWorld::InputPhase : public EngineSystem {
public:
    std::vector<std::function<void()>> presses;
    void BeginFrame(Engine&) override {
        std::vector<std::function<void()>> now;
        // Swapping empties the queue before any press runs, so each runs once and one queued
        // meanwhile waits for the next frame.
        now.swap(presses);
        for (auto& press : now) press();
    }
};

TestWorld::TestWorld(uint64_t seed, const std::string& sceneName) : engine_(std::make_unique<Engine>(seed)) {
    // The player's choices in memory, as the platform's set-up installs them for a run without a file.
    OptionsStore::Install(*engine_, std::make_unique<SettingsStore>());
    engine_->LoadSceneNow(sceneName);
}

TestWorld::~TestWorld() = default;

GameObject* TestWorld::Create(const std::string& name, Vec3 position, GameObject* parent) {
    GameObject* o = scene().CreateObject(name, parent);
    o->SetPosition(position);
    return o;
}

void TestWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->RunFrame(kFrame);
}

void TestWorld::PressFrame(std::function<void()> press) {
    // The system is added on first use and then reused; the engine owns it and inputPhase_ only
    // points to it.
    if (!inputPhase_) inputPhase_ = engine_->AddSystem(std::make_unique<InputPhase>(), 0);
    inputPhase_->presses.push_back(std::move(press));
    Frames(1);
}

int TestWorld::LoopSteps(int frames, float wait) {
    // With 30 frames and a wait of 0.5 the quotient is 2, giving 3 steps. The 1e-4 keeps rounding
    // just below a whole number from losing a step.
    return 1 + static_cast<int>(std::floor(frames * static_cast<double>(kFrame) / wait + 1e-4));
}

void TestWorld::Seconds(float seconds) {
    Frames(static_cast<int>(std::lround(seconds / kFrame)));
}
