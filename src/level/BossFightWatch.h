#pragma once
#include <vector>

#include "platform/core/Core.h"

class BossHealthBar;

/// Tells which boss bar's fight is on, for the HUD and the camera, every frame and cheaply: the scene's
/// bars (shown or not) are looked up once, and again every 30 asks while the scene has none; after that
/// only those bars are asked.
class BossFightWatch {
public:
    /// The first of the scene's bars whose fight is on, or null.
    BossHealthBar* Current(Scene& scene);

private:
    void Scan(Scene& scene);

    std::vector<Ref<BossHealthBar>> bars_;
    Ref<BossHealthBar> current_;
    int asksUntilScan_ = 0;
};
