/*
 * Adds each ended level to the running totals, as either a win or a death, through one instance
 * whose ownership passes to the engine.
 */
#include "progress/RunTotals.h"

#include <algorithm>
#include <memory>

#include "platform/core/Engine.h"

void RunTotals::LevelEnded(int levelKills, int64_t levelCoins, bool won) {
    // Negative input counts as 0, so no total shrinks.
    kills += std::max(levelKills, 0);
    coins += std::max<int64_t>(levelCoins, 0);
    if (won) {
        ++levelsWon;
    } else {
        ++deaths;
    }
}

RunTotals* RunTotals::Install(Engine& engine) {
    return engine.AddSystem(std::make_unique<RunTotals>());
}

RunTotals* RunTotals::Of(const Engine& engine) {
    return engine.service<RunTotals>();
}
