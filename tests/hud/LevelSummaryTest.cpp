// The end screen's account: time, kills and coins frozen at the level's end, and what a win unlocks.
#include "hud/LevelSummary.h"

#include <gtest/gtest.h>

#include "level/FinalHUDScript.h"
#include "level/PortalManager.h"
#include "platform/render/WorldText.h"
#include "platform/ui/UIText.h"
#include "player/PlayerController.h"
#include "support/TestWorld.h"

namespace {

TEST(LevelSummaryLines, TimeKillsAndCoins) {
    struct Case {
        double seconds;
        int kills, coins;
        const char* line;
    };
    // Seconds are rounded before they are split into minutes: 59.6 becomes 60 and reads 1:00, not
    // 0:60. Minutes do not turn into hours, so 3725 s is 62 x 60 + 5 and reads 62:05. Negative
    // values show as 0.
    for (const Case& c : {Case{0, 0, 0, "TIME 0:00   KILLS 0   COINS 0"},
                          Case{126.4, 32, 45, "TIME 2:06   KILLS 32   COINS 45"},
                          Case{59.6, 3, 1, "TIME 1:00   KILLS 3   COINS 1"},
                          Case{3725, 100, 999, "TIME 62:05   KILLS 100   COINS 999"},
                          Case{-4, -1, -2, "TIME 0:00   KILLS 0   COINS 0"}})
        EXPECT_EQ(LevelSummary::SummaryLine(c.seconds, c.kills, c.coins), c.line);
}

TEST(LevelSummaryLines, EachLevelNamesItsAbilityAndHat) {
    struct Case {
        int level;
        const char* line;
    };
    // Levels 7 and 8 bring a hat but no ability, so their text is a single line. Numbers just
    // outside the range, 0 and 9, give an empty text.
    for (const Case& c :
         {Case{1, "ROLL UNLOCKED!\nNEW HAT: TOP HAT"}, Case{3, "PARRY SHIELD UNLOCKED!\nNEW HAT: COWBOY HAT"},
          Case{6, "ALL-DIRECTIONS FIRE UNLOCKED!\nNEW HAT: PARTY HAT"}, Case{7, "NEW HAT: HELMET!"},
          Case{8, "NEW HAT: CHEF HAT!"}, Case{0, ""}, Case{9, ""}})
        EXPECT_EQ(LevelSummary::UnlockLine(c.level), c.line) << c.level;
}

TEST(LevelSummaryDisplay, TheClockStopsWhenThePlayerLeaves) {
    TestWorld w;
    auto* pc = w.CreateWith<PlayerController>("Player");
    pc->health = 3;
    auto* counter = w.CreateWith<PortalManager>("PortalContainer");
    auto* coins = w.CreateWith<WorldText>("Coin text");
    coins->text = "0$";
    GameObject* hud = w.Create("FinalHUD");
    // The summary takes the level number from the script on the same object, so level 2 gives the
    // unlock text after the first frame.
    hud->AddComponent<FinalHUDScript>()->level = 2;
    auto* summary = hud->AddComponent<LevelSummary>();
    auto* line = w.Create("Summary", {}, hud)->AddComponent<UIText>();
    auto* unlock = w.Create("Unlock", {}, hud)->AddComponent<UIText>();
    summary->summaryText = line;
    summary->unlockText = unlock;
    w.Frames(1);
    EXPECT_EQ(unlock->text, "FIRE-RATE BOOST UNLOCKED!\nNEW HAT: CROWN");
    w.Seconds(65);
    // Kills and coins are set before the player leaves, because the frame that sees EndLevel
    // freezes all three numbers. The few extra frames round away, so 65 s reads 1:05, and "17$" is
    // read as 17.
    counter->killCounter = 12;
    coins->text = "17$";
    pc->EndLevel = true;
    w.Frames(1);
    const std::string atEnd = line->text;
    EXPECT_EQ(atEnd, "TIME 1:05   KILLS 12   COINS 17");
    w.Seconds(10);
    EXPECT_EQ(line->text, atEnd) << "the end screen's wait is not counted";
}

}  // namespace
