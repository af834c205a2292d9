/*
 * Pins down what LevelStats reports about a level: its result, length, hits, kills by kind, crowd
 * averages and boss time. Two tests call its static helpers directly, and one fills a LevelRecord
 * by hand to check its text. The others run a TestWorld whose engine holds LevelStats as a system.
 * The level tests change the player or the enemies between calls to Frames, so that a later frame
 * can pick the change up, and call Finish before they read records().
 */
#include "game/LevelStats.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "enemies/Enemy.h"
#include "platform/core/SettingsStore.h"
#include "player/PlayerController.h"
#include "progress/GameKeys.h"
#include "support/TestWorld.h"

namespace {

// The expected value is the highest average over consecutive frames: with a window of 3, {0, 1, 5,
// 6, 7, 1, 0} peaks at 5, 6, 7, which gives 6. When there are fewer frames than the window, the
// sum is divided by the frames there are, (2 + 4) / 2 = 3, and no frames at all give 0.
TEST(LevelStats, BusiestMeanIsTheFullestWindow) {
    struct Case {
        const char* what;
        std::vector<int> perFrame;
        size_t window;
        double mean;
    };
    const Case cases[] = {
        {"nothing sampled", {}, 3, 0},
        {"fewer frames than the window: all of them", {2, 4}, 3, 3},
        {"the peak in the middle", {0, 1, 5, 6, 7, 1, 0}, 3, 6},
        {"the peak at the end", {1, 1, 1, 2, 9}, 2, 5.5},
        {"the peak at the start", {8, 8, 0, 0, 0}, 2, 8},
        {"a window of one is the highest frame", {3, 0, 4, 2}, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(LevelStats::BusiestMean(c.perFrame, c.window), c.mean);
    }
}

// The suffix goes as often as it repeats, so a clone of a clone is counted with its template.
// Without the parentheses, Clone is an ordinary name and stays.
TEST(LevelStats, KindIsTheTemplateName) {
    const std::pair<const char*, const char*> cases[] = {
        {"ChaserSquare(Clone)", "ChaserSquare"},
        {"BOSS5", "BOSS5"},
        {"PistolGunman(Clone)(Clone)", "PistolGunman"},
        {"(Clone)", ""},
        {"Clone", "Clone"},
    };
    for (const auto& [name, kind] : cases) EXPECT_EQ(LevelStats::KindOf(name), kind) << name;
}

// A level scene with a player and enemies, followed by LevelStats frame by frame.
struct StatsLevel {
    // Owns the engine and the scene; stats and pc only point into it and must not be used after it
    // is gone.
    TestWorld w{1, "LVL1"};
    LevelStats* stats = nullptr;
    PlayerController* pc = nullptr;

    StatsLevel() {
        // Set before the player exists, so the value is in place whenever the player reads it; the
        // hit test expects this 4 back as maxHealth.
        w.engine().settings().SetInt(GameKeys::kMaxHealth, 4);
        stats = w.engine().AddSystem(std::make_unique<LevelStats>(nullptr));
        pc = w.Create("Player")->AddComponent<PlayerController>();
    }
    GameObject* Enemy(const std::string& name) {
        GameObject* e = w.Create(name);
        e->tag = "Enemy";
        return e;
    }
};

TEST(LevelStats, CountsHitsFallenEnemiesByKindAndTheCrowd) {
    StatsLevel level;
    GameObject* a = level.Enemy("ChaserSquare(Clone)");
    GameObject* b = level.Enemy("ChaserSquare(Clone)");
    GameObject* c = level.Enemy("PistolGunman(Clone)");
    level.Enemy("StandingSquare(Clone)")->SetParent(c);  // a part of another enemy is not one of its own
    GameObject* group = level.w.Create("BossSpawner");
    GameObject* boss = level.Enemy("BOSS8");
    boss->SetParent(group);  // an enemy waiting in a plain group is one
    // At 30 frames a second this is 10 s, just enough to fill the busiest window with four
    // enemies: a, b, c and the boss.
    level.w.Frames(300);
    level.w.scene().Destroy(a);
    level.w.scene().Destroy(c);
    level.pc->health -= 1;
    level.w.Frames(30);
    // Two points lost at once are still one hit, so the drops of 1 and 2 make r.hits 2, not 3.
    level.pc->health -= 2;
    level.w.Frames(1);
    level.pc->health += 1;  // healing is no hit
    level.w.Frames(1);
    level.w.scene().Destroy(b);
    level.w.scene().Destroy(boss);
    // Set in the same gap between frames as the last two deaths, which must still be counted. The
    // length stays at 300 + 30 + 1 + 1 = 332 frames; the five that follow add nothing to it.
    level.pc->EndLevel = true;
    level.w.Frames(5);
    level.stats->Finish();
    ASSERT_EQ(level.stats->records().size(), 1u);
    const LevelRecord& r = level.stats->records()[0];
    EXPECT_EQ(r.scene, "LVL1");
    EXPECT_EQ(r.result, "won");
    EXPECT_EQ(r.hits, 2);
    EXPECT_EQ(r.maxHealth, 4);
    EXPECT_EQ(r.kills, (std::map<std::string, int>{{"BOSS8", 1}, {"ChaserSquare", 2}, {"PistolGunman", 1}}));
    EXPECT_EQ(r.TotalKills(), 4);
    EXPECT_NEAR(r.seconds, 332.0 / 30.0, 0.05);
    EXPECT_NEAR(r.aliveBusiest, 4, 0.01) << "the first 10 s, with four enemies";
    EXPECT_NEAR(r.aliveMean, (300 * 4 + 32 * 2) / 332.0, 0.02);
    EXPECT_EQ(r.bossSeconds, -1) << "no boss fight";
}

// An enemy whose death has begun, as a boss's does when its death sequence starts.
struct DyingEnemy : Enemy {
    // Sets only the flag and leaves the object in the scene, so the stats have to notice the death
    // without a removal.
    void BeginDeath() { killCounterFlag = true; }
};

TEST(LevelStats, ABossWhoseDeathOutlastsTheLevelStillFell) {
    StatsLevel level;
    GameObject* boss = level.Enemy("SpearBoss");
    auto* body = boss->AddComponent<DyingEnemy>();
    // Stays alive to the end, so it belongs in the crowd average but must be absent from the
    // kills.
    level.Enemy("ChaserSquare(Clone)");
    level.w.Frames(30);
    body->BeginDeath();  // its object stays for the death sequence
    level.w.Frames(30);
    level.pc->EndLevel = true;  // the player leaves before the boss's object goes
    level.w.Frames(5);
    level.stats->Finish();
    ASSERT_EQ(level.stats->records().size(), 1u);
    const LevelRecord& r = level.stats->records()[0];
    EXPECT_EQ(r.kills, (std::map<std::string, int>{{"SpearBoss", 1}})) << "counted once, while still there";
    EXPECT_NEAR(r.aliveMean, (30 * 2 + 35 * 1) / 65.0, 0.05) << "a dying boss is no longer alive";
}

TEST(LevelStats, TheResultFollowsThePlayer) {
    struct Case {
        const char* what;
        int healthLeft;  // after the level's end
        bool portal;
        const char* result;
    };
    const Case cases[] = {
        {"the portal reached", 4, true, "won"},
        {"the player's death", 0, false, "lost"},
        {"killed in the portal's pull", 0, true, "lost"},
        {"the run stopped first", 4, false, "unfinished"},
    };
    // Death outranks the portal: with health 0 and EndLevel both set, the result is lost. With
    // neither, the level is still open until Finish closes it as unfinished.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StatsLevel level;
        level.w.Frames(10);
        level.pc->health = c.healthLeft;
        level.pc->EndLevel = c.portal;
        level.w.Frames(10);
        level.pc->health = 4;  // whatever comes after the end is not the level's
        level.w.Frames(10);
        level.stats->Finish();
        ASSERT_EQ(level.stats->records().size(), 1u);
        EXPECT_EQ(level.stats->records()[0].result, c.result);
        EXPECT_NEAR(level.stats->records()[0].seconds, c.healthLeft > 0 && !c.portal ? 29.0 / 30 : 10.0 / 30,
                    0.05);
    }
}

// 131.25 is exact in binary and sits halfway between two tenths; the expected text has it as
// 131.2. The kills come out in the map's name order, Boss2 first, though ChaserSquare is listed
// first here.
TEST(LevelStats, TheLineNamesEveryFigure) {
    LevelRecord r;
    r.scene = "LVL2";
    r.result = "won";
    r.seconds = 131.25;
    r.hits = 2;
    r.maxHealth = 5;
    r.aliveMean = 3.31;
    r.aliveBusiest = 7.26;
    r.bossSeconds = 90.5;
    r.kills = {{"ChaserSquare", 30}, {"Boss2", 1}};
    EXPECT_EQ(r.Line(),
              "level LVL2: result won, seconds 131.2, hits 2, max health 5, alive mean 3.3, busiest 10 s "
              "7.3, boss at "
              "90.5 s, kills 31 (Boss2 1, ChaserSquare 30)");
}

// Finish must not make up a record when no level was followed.
TEST(LevelStats, OtherScenesAreNotFollowed) {
    TestWorld w{1, "Menu"};
    auto* stats = w.engine().AddSystem(std::make_unique<LevelStats>(nullptr));
    w.Frames(10);
    stats->Finish();
    EXPECT_TRUE(stats->records().empty());
}

}  // namespace
