#pragma once
// A level readied for an autopilot run as the game readies it: the platform without sound assets, the
// game's set-up from `config`, the first-run values and the levels before it won.
#include <string>

#include "game/GameSetup.h"
#include "platform/core/Core.h"

/// Readies `engine` with levels 1 to `levelsWon` won and loads `scene`; false, with the reason added as a
/// test failure, when a step fails.
bool LoadLevelForAutopilot(Engine& engine, GameConfig config, const std::string& scene, int levelsWon);

/// LoadLevelForAutopilot with levels 1 to 6 won: every ability.
bool LoadLevelWithEveryAbility(Engine& engine, GameConfig config, const std::string& scene = "LVL1");

/// LoadLevelWithEveryAbility on "LVL1".
bool LoadLvl1WithEveryAbility(Engine& engine, GameConfig config);
