#pragma once
#include <cstdint>

#include "platform/core/EngineSystem.h"

class Engine;

/// What this run of the program added up over the levels it played: kills, deaths and coins. Lives across
/// scenes as an engine service; the end screen of each level reports to it, the closing screen reads it.
class RunTotals : public EngineSystem {
public:
    int64_t kills = 0;
    int64_t deaths = 0;
    int64_t coins = 0;
    int levelsWon = 0;

    /// One level ended: `kills` counted in it, the coins it added, and whether the player lived.
    void LevelEnded(int levelKills, int64_t levelCoins, bool won);
    /// Adds the totals to `engine` as its service.
    static RunTotals* Install(Engine& engine);
    /// The engine's totals, or null when none were installed (a level started in a test on its own).
    static RunTotals* Of(const Engine& engine);
};
