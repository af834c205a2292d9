// The progress display: kills out of the target on its bar, the portal line at the target, and the
// boss countdown only in levels whose wave director has a boss to call.
#include "hud/LevelProgress.h"

#include <gtest/gtest.h>

#include "level/MasterSpawnerController.h"
#include "level/PortalManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIText.h"
#include "support/TestWorld.h"

namespace {

TEST(LevelProgressLines, KillsAndBoss) {
    // bossAt is the kill count at which the boss comes, and hasBoss tells whether the level has
    // one to call.
    struct Case {
        int kills, target, bossAt;
        bool hasBoss;
        const char* killsLine;
        const char* bossLine;
    };
    // With 9 kills of 10 one is left, so the word is KILL; at 10 the countdown gives way to BOSS!.
    // A target of 0 leaves both lines empty, even with a boss.
    const Case cases[] = {
        {0, 32, -1, false, "KILLS 0/32", ""},
        {31, 32, -1, false, "KILLS 31/32", ""},
        {32, 32, -1, false, "PORTAL OPEN", ""},
        {40, 32, -1, false, "PORTAL OPEN", ""},
        {3, 20, 10, true, "KILLS 3/20", "BOSS IN 7 KILLS"},
        {9, 20, 10, true, "KILLS 9/20", "BOSS IN 1 KILL"},
        {10, 20, 10, true, "KILLS 10/20", "BOSS!"},
        {5, 20, 10, false, "KILLS 5/20", ""},
        {5, 0, 0, true, "", ""},
        // A level whose boss opens the exit: the kills count toward the boss, then the boss is the goal.
        {5, 100000, 20, true, "KILLS 5/20", "BOSS IN 15 KILLS"},
        {20, 100000, 20, true, "BEAT THE BOSS", "BOSS!"},
        {5, 100000, 0, false, "BEAT THE BOSS", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kills) + "/" + std::to_string(c.target));
        // KillsLine has no flag for the boss, so a level without one passes 0 in its place.
        // BossLine gets the raw number and the flag.
        EXPECT_EQ(LevelProgress::KillsLine(c.kills, c.target, c.hasBoss ? c.bossAt : 0), c.killsLine);
        EXPECT_EQ(LevelProgress::BossLine(c.kills, c.bossAt, c.hasBoss), c.bossLine);
    }
}

TEST(LevelProgressLines, TheBarFillsTowardTheBossWhereTheBossOpensTheExit) {
    TestWorld w;
    auto* waves = w.CreateWith<MasterSpawnerController>("MasterSpawner");
    waves->flag5 = 20;
    // The share has to be exactly 0 here, not the tiny 5/100000. Once the spawner is set, the same
    // 5 kills are measured against flag5: 5/20 is 0.25.
    EXPECT_FLOAT_EQ(LevelProgress::BarShare(5, 100000, waves), 0) << "no boss spawner, no goal";
    waves->bossSpawner = w.Create("BossSpawner");
    EXPECT_FLOAT_EQ(LevelProgress::BarShare(5, 100000, waves), 0.25f);
    // 30/20 would be 1.5, so the share is capped at 1.
    EXPECT_FLOAT_EQ(LevelProgress::BarShare(30, 100000, waves), 1);
    EXPECT_FLOAT_EQ(LevelProgress::BarShare(5, 20, waves), 0.25f) << "a real target keeps its share";
    EXPECT_FLOAT_EQ(LevelProgress::BarShare(5, 100000, nullptr), 0);
}

TEST(LevelProgressDisplay, FollowsTheKillCounterEveryFrame) {
    TestWorld w;
    GameObject* counterObj = w.Create("PortalContainer");
    auto* counter = counterObj->AddComponent<PortalManager>();
    counter->killCounterMax = 20;
    GameObject* director = w.Create("MasterSpawner");
    auto* waves = director->AddComponent<MasterSpawnerController>();
    waves->flag5 = 12;
    waves->bossSpawner = w.Create("BossSpawner");
    // The wave director is linked to the counter, not to the display. The display is handed only
    // its bar and texts and has to reach the counter itself.
    counter->masterSpawner = director;
    GameObject* display = w.Create("LevelProgress");
    auto* progress = display->AddComponent<LevelProgress>();
    auto* bar = w.Create("Fill", {}, display)->AddComponent<Image>();
    auto* kills = w.Create("Kills", {}, display)->AddComponent<UIText>();
    auto* boss = w.Create("Boss", {}, display)->AddComponent<UIText>();
    progress->bar = bar;
    progress->killsText = kills;
    progress->bossText = boss;
    w.Frames(1);
    EXPECT_EQ(kills->text, "KILLS 0/20");
    EXPECT_EQ(bar->fillAmount, 0.0f);
    EXPECT_EQ(boss->text, "BOSS IN 12 KILLS");
    // One frame is enough to bring all three up to date: 5/20 fills a quarter, and 12 - 5 leaves 7
    // kills to the boss.
    counter->killCounter = 5;
    w.Frames(1);
    EXPECT_EQ(kills->text, "KILLS 5/20");
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.25f);
    EXPECT_EQ(boss->text, "BOSS IN 7 KILLS");
    // Past both the target of 20 and the boss at 12, so each line shows its final text.
    counter->killCounter = 25;
    w.Frames(1);
    EXPECT_EQ(kills->text, "PORTAL OPEN");
    EXPECT_EQ(bar->fillAmount, 1.0f) << "never past full";
    EXPECT_EQ(boss->text, "BOSS!");
}

TEST(LevelProgressDisplay, WithoutACounterItLeavesItsTextsAlone) {
    // No PortalManager exists in this world, and bar and bossText stay unset. The display has to
    // run its frames without them and must not write an empty or zero count over the text.
    TestWorld w;
    auto* progress = w.CreateWith<LevelProgress>("LevelProgress");
    auto* kills = w.Create("Kills")->AddComponent<UIText>();
    kills->text = "scene text";
    progress->killsText = kills;
    w.Frames(3);
    EXPECT_EQ(kills->text, "scene text");
}

}  // namespace
