#pragma once
#include <string>

#include "enemies/Enemy.h"
#include "level/BossHealthBar.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

/// A boss and the bar that follows it, as a level's HUD has them.
struct BossFightParts {
    Enemy* boss = nullptr;         ///< an Enemy with the given health, on an object named as the boss
    BossHealthBar* bar = nullptr;  ///< on "BossHealthBar", with its slider, following the boss by name
};

/// Makes a boss named `bossName` at `at` with `health`, and its bar, shown or hidden (a hidden bar starts,
/// and finds its boss, the frame after it is shown).
BossFightParts MakeBossFight(TestWorld& w, const std::string& bossName, Vec3 at, float health, bool shown);

/// The "Main Camera" (tagged "MainCamera") at z -10 over the origin with a level's lens (half-height 11)
/// drawn 1.5 times close.
Camera* MakeLevelCamera(TestWorld& w);
