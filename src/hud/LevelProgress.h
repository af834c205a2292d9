#pragma once
#include <string>

#include "platform/core/Core.h"

class Image;
class MasterSpawnerController;
class PortalManager;
class UIText;

/// The level's progress toward its portal, at the top of the screen: kills out of the target on a bar,
/// and how many kills the boss is away while the level has one to come.
class LevelProgress : public Component {
    SF_COMPONENT(LevelProgress, Component)
public:
    Ref<UIText> killsText;  ///< "KILLS 12/32", then "PORTAL OPEN" at the target
    Ref<UIText>
        bossText;    ///< "BOSS IN 5 KILLS" while a boss is to come, "BOSS!" once it is called; "" otherwise
    Ref<Image> bar;  ///< filled by the share of the target reached

    void Update() override;
    static void Describe(ClassInfo<LevelProgress>& c);

    /// A kill target this high is no target: the level's boss opens the exit (no level has this many
    /// enemies).
    static constexpr int kNoKillTarget = 1000;

    /// The kills line for a count and a target: "KILLS 12/32", "PORTAL OPEN" at the target; where the
    /// target is no target (the boss opens the exit), the kills out of `bossAt`, the count that calls the
    /// boss, then "BEAT THE BOSS".
    static std::string KillsLine(int kills, int target, int bossAt = 0);
    /// The bar's share: kills out of the target, or out of the boss's kill count when the boss opens the
    /// exit.
    static float BarShare(int kills, int target, const MasterSpawnerController* waves);
    /// The boss line: `bossAt` is the kill count that calls the boss (0 or less: no boss to come).
    static std::string BossLine(int kills, int bossAt, bool hasBoss);

private:
    PortalManager* Counter();
    Ref<PortalManager> counter_;
};
