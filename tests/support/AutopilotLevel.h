#pragma once
// The first level readied for an autopilot run as the game readies it: the platform without sound
// assets, the game's set-up from `config`, the first-run values and levels 1 to 6 won (every ability).
#include "game/GameSetup.h"
#include "platform/core/Core.h"

/// Readies `engine` and loads "LVL1"; false, with the reason added as a test failure, when a step fails.
bool LoadLvl1WithEveryAbility(Engine& engine, GameConfig config);
