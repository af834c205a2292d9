// The kill counter's count of real kills: what the end screen and the run's totals show, which the
// final boss's fill and the seventh boss's jump (writes that only open the exit) leave out.
#include <gtest/gtest.h>

#include "arena/KillCounter.h"
#include "bosses/Register.h"
#include "enemies/Enemy.h"
#include "level/PortalManager.h"
#include "support/TestWorld.h"

namespace {

struct Counter {
    explicit Counter(int start) {
        RegisterBossComponents(w.engine().registry());
        pm = w.CreateWith<PortalManager>("PortalContainer");
        pm->killCounter = start;
        pm->killCounterMax = 100000;
        w.Frames(1);
    }
    void Count(int n) {
        for (int i = 0; i < n; ++i) SendMessage(pm->gameObject(), "AddKillCounter");
    }
    TestWorld w;
    PortalManager* pm = nullptr;
};

TEST(KillCount, OrdinaryKillsAndTheScenesStartingCountAreAllCounted) {
    Counter c(5);
    EXPECT_EQ(c.pm->kills(), 5);
    c.Count(7);
    EXPECT_EQ(c.pm->killCounter, 12);
    EXPECT_EQ(c.pm->kills(), 12);
}

TEST(KillCount, AFinalBossDyingFillsTheCounterButCountsOnce) {
    Counter c(0);
    c.Count(20);
    auto* boss = c.w.CreateWith<Enemy>("BOSS8");
    boss->isBoss = true;
    boss->YANOQUIEROPROGRAMAR = true;
    boss->health = 10;
    c.w.Frames(1);
    SendMessage(boss->gameObject(), "Die", 0);
    c.w.Frames(1);
    EXPECT_GT(c.pm->killCounter, PortalManager::kFilledByFinalBoss) << "the exit's target is passed";
    EXPECT_EQ(c.pm->kills(), 21) << "twenty squares and the boss";
    c.Count(3);  // the enemies the boss takes with it
    EXPECT_EQ(c.pm->kills(), 24);
}

TEST(KillCount, AJumpWrittenByABossIsNoKillButWhatFollowsIs) {
    Counter c(0);
    c.Count(9);
    c.pm->killCounter = 1000;
    c.Count(4);
    EXPECT_EQ(c.pm->killCounter, 1004);
    EXPECT_EQ(c.pm->kills(), 13);
}

// An enemy's death counts on the kill counter of the first active "PortalContainer", as a message to the
// object of that name would reach it; a switched-off holder counts nothing.
TEST(KillCount, ADeathCountsOnTheFirstActiveHolderOfTheCounter) {
    TestWorld w;
    auto* off = w.CreateWith<PortalManager>("PortalContainer");
    off->gameObject()->SetActive(false);
    w.Frames(1);
    auto* enemy = w.CreateWith<Enemy>("Square");
    w.Frames(1);
    EXPECT_EQ(KillCounter::Of(w.scene()), nullptr);
    SendMessage(enemy->gameObject(), "Die", 0);
    w.Frames(1);
    EXPECT_EQ(off->killCounter, 0);

    auto* on = w.CreateWith<PortalManager>("PortalContainer");
    w.Frames(1);
    EXPECT_EQ(KillCounter::Of(w.scene()), on);
    enemy = w.CreateWith<Enemy>("Square");
    w.Frames(1);
    SendMessage(enemy->gameObject(), "Die", 0);
    SendMessage(enemy->gameObject(), "Die", 0);  // one death, one count
    EXPECT_EQ(on->killCounter, 1);
    EXPECT_EQ(off->killCounter, 0);
}

}  // namespace
