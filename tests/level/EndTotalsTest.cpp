// The end screen reports each level to the run's totals, and a won last level leads to the closing screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "level/FinalHUDScript.h"
#include "level/PortalManager.h"
#include "platform/core/SettingsStore.h"
#include "platform/render/WorldText.h"
#include "platform/ui/UIText.h"
#include "player/PlayerController.h"
#include "progress/GameKeys.h"
#include "progress/RunTotals.h"
#include "support/TestWorld.h"

namespace {

// A level's end: player, coin counter, kill counter and the end screen, with the run's totals installed.
struct LevelEnd {
    // Owns the engine and scene that the pointers below lead into.
    TestWorld w;
    RunTotals* totals = nullptr;
    PlayerController* player = nullptr;
    FinalHUDScript* hud = nullptr;

    // Installs the totals before the end screen exists and sets the kill count before the first
    // frame, so it counts as the level's starting kills. A test that wants a loss sets health to 0
    // between construction and End.
    explicit LevelEnd(int level, int kills, const char* coins) {
        totals = RunTotals::Install(w.engine());
        w.engine().settings().SetInt(GameKeys::kMaxHealth, 3);
        GameObject* p = w.Create("Player");
        p->tag = "Player";
        player = p->AddComponent<PlayerController>();
        w.CreateWith<WorldText>("Coin text")->text = coins;
        w.CreateWith<PortalManager>("PortalContainer")->killCounter = kills;
        hud = w.CreateWith<FinalHUDScript>("FinalHUD");
        hud->level = level;
        w.Frames(1);
    }
    // Raising the screen must come first, because that is where the result is reported. The frame
    // afterwards carries out the scene change, after which the player and hud pointers belong to
    // the old scene; the totals remain readable.
    void End() {
        SendMessage(hud->gameObject(), "ActiveAllChildrens");
        hud->CambiarEscena();
        w.Frames(1);
    }
};

TEST(EndTotals, AWinAddsKillsAndCoinsAndNoDeath) {
    LevelEnd e(3, 41, "17$");
    e.End();
    EXPECT_EQ(e.totals->kills, 41);
    EXPECT_EQ(e.totals->coins, 17);
    EXPECT_EQ(e.totals->deaths, 0);
    EXPECT_EQ(e.totals->levelsWon, 1);
}

TEST(EndTotals, AFinalBossFillingTheCounterAddsOnlyTheRealKills) {
    LevelEnd e(8, 20, "30$");
    auto* counter = e.w.scene().Find("PortalContainer")->GetComponent<PortalManager>();
    // Of the three messages two are real kills. The one right after the jump belongs to the fill
    // and is left out, so 20 + 1 + 1 = 22.
    SendMessage(counter->gameObject(), "AddKillCounter");  // the boss's own death
    counter->killCounter = PortalManager::kFilledByFinalBoss;
    SendMessage(counter->gameObject(), "AddKillCounter");  // the fill's count
    SendMessage(counter->gameObject(), "AddKillCounter");  // a straggler the boss takes with it
    e.End();
    EXPECT_EQ(e.totals->kills, 22);
}

TEST(EndTotals, ALossCountsADeathAndItsCoins) {
    LevelEnd e(3, 9, "4$");
    // Kills and coins are added after a loss just as after a win; only the death and win counts
    // differ.
    e.player->health = 0;
    e.End();
    EXPECT_EQ(e.totals->deaths, 1);
    EXPECT_EQ(e.totals->levelsWon, 0);
    EXPECT_EQ(e.totals->kills, 9);
    EXPECT_EQ(e.totals->coins, 4);
}

TEST(EndTotals, AnUnreadableCounterAddsNoCoins) {
    // Text without a number costs the coins alone; the kills come from another object and must
    // still arrive.
    LevelEnd e(2, 5, "lots");
    e.End();
    EXPECT_EQ(e.totals->coins, 0);
    EXPECT_EQ(e.totals->kills, 5);
}

TEST(EndTotals, WithoutTotalsTheEndScreenStillSavesTheCoins) {
    // This world has no totals, player or kill counter, so the end screen has to cope with all
    // three absent and still store the coins.
    TestWorld w;
    w.CreateWith<WorldText>("Coin text")->text = "6$";
    auto* hud = w.CreateWith<FinalHUDScript>("FinalHUD");
    hud->level = 1;
    w.Frames(1);
    SendMessage(hud->gameObject(), "ActiveAllChildrens");
    EXPECT_EQ(w.engine().settings().GetInt(GameKeys::kPlayerMoney), 6);
    EXPECT_EQ(RunTotals::Of(w.engine()), nullptr);
}

// One way a level can end, with the name of the scene that must follow.
struct RouteCase {
    int level;
    bool alive;
    const char* next;
};

// The test library finds this overload by the argument's type and uses it to describe a case in
// readable words when it reports one.
void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << "level " << c.level << (c.alive ? " won" : " lost");
}

class EndRoute : public ::testing::TestWithParam<RouteCase> {};

TEST_P(EndRoute, OnlyAWonLastLevelLeadsToTheClosingScreen) {
    const RouteCase& c = GetParam();
    LevelEnd e(c.level, 1, "1$");
    // Changed before End, since the outcome is read from the player's health.
    if (!c.alive) e.player->health = 0;
    e.End();
    EXPECT_EQ(e.w.scene().name(), c.next) << "level " << c.level << (c.alive ? " won" : " lost");
}

// The last level appears both won and lost, which isolates the outcome; the level before it, also
// won, isolates the level number.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndRoute,
    ::testing::Values(RouteCase{GameKeys::kLevelCount, true, FinalHUDScript::kEndingScene},
                      RouteCase{GameKeys::kLevelCount, false, "Menu"},
                      RouteCase{GameKeys::kLevelCount - 1, true, "Menu"}, RouteCase{1, true, "Menu"}));

}  // namespace
