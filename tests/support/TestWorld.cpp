/*
 * Builds an engine with its scene already loaded, then advances it in fixed steps; Seconds turns
 * its time into a frame count for Frames.
 */
#include "support/TestWorld.h"

#include <cmath>

TestWorld::TestWorld(uint64_t seed, const std::string& sceneName) : engine_(std::make_unique<Engine>(seed)) {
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

void TestWorld::Seconds(float seconds) {
    // Rounds to the nearest whole frame, so 0.5 s runs 15.
    Frames(static_cast<int>(std::lround(seconds / kFrame)));
}
