#pragma once
#include <string>

#include "platform/core/Core.h"

class UIText;

/// The end screen's account of the level, on "FinalHUD": the time from the level's start to its end
/// (the portal or the player's death), the kills and the coins earned, and after a win what the level
/// has just unlocked (its ability and its hat).
class LevelSummary : public Component {
    SF_COMPONENT(LevelSummary, Component)
public:
    Ref<UIText> summaryText;  ///< "TIME 2:06   KILLS 32   COINS 45"
    Ref<UIText>
        unlockText;  ///< "ROLL UNLOCKED!" and the new hat, for the level of the screen's FinalHUDScript

    void Start() override;
    void Update() override;
    static void Describe(ClassInfo<LevelSummary>& c);

    /// The summary line for a duration, a kill count and the coins earned.
    static std::string SummaryLine(double seconds, int kills, int coins);
    /// What winning level n unlocks, or "" for numbers outside 1..8.
    static std::string UnlockLine(int level);

private:
    bool LevelOver() const;
    int Kills() const;
    int Coins() const;

    double startTime_ = 0;
    double endTime_ = -1;
};
