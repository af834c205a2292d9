// The shipped boss levels 2 and 3, loaded from assets/ as the game builds them: the objects the game
// looks up by name, the boss-specific objects, waves that reach the boss and a kill target that only
// the boss's fall completes, each level's own look, and a level played from its waves to the stored win.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "arena/VornController.h"
#include "autopilot/Autopilot.h"
#include "enemies/Chaser.h"
#include "enemies/Enemy.h"
#include "enemies/MeleeScript.h"
#include "enemies/ShooterBullet.h"
#include "level/BossHealthBar.h"
#include "level/FinalHUDScript.h"
#include "level/MasterSpawnerController.h"
#include "level/PortalManager.h"
#include "level/SpawnPointScript.h"
#include "level/SpawnerExplosion.h"
#include "level/activeBossBar.h"
#include "platform/core/SettingsStore.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/FollowCamera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "player/PlayerController.h"
#include "progress/GameKeys.h"
#include "support/ShippedLevel.h"

namespace {

struct BossLevel {
    const char* scene;
    int level;
    std::vector<std::string> bosses;  // clone names of what the boss spawner makes, the main boss first
    int bossKills;                    // counted deaths of the boss fight (forms and companions)
    const char* abilityIcon;          // the end screen's new-ability picture on a first win
    const char* abilityButton;        // the level HUD's button of the ability the win brings
    int seed;                         // the run the autopilot test plays
};

void PrintTo(const BossLevel& level, std::ostream* os) {
    *os << level.scene;
}

const BossLevel kLevels[] = {
    {"LVL2", 2, {"Boss2(Clone)"}, 1, "icon_firerate", "FireRateButton", 1},
    {"LVL3", 3, {"Boss3(Clone)", "BOSS3mini(Clone)"}, 3, "icon_parry", "ParryButton", 3},
};

class BossLevelScene : public ShippedLevel, public ::testing::WithParamInterface<BossLevel> {
protected:
    void SetUp() override {
        Load(GetParam().scene);
        director = Get<MasterSpawnerController>("MasterSpawner");
        counter = Get<PortalManager>("PortalContainer");
        ASSERT_NE(director, nullptr);
        ASSERT_NE(counter, nullptr);
        waves = Waves(*director);
    }
    // Kill-counting enemies the waves' points make, from the templates they copy.
    int CountingMadeBy(GameObject* group) {
        int made = 0;
        for (SpawnPointScript* p : group->GetComponentsInChildren<SpawnPointScript>(true)) {
            if (!p->isExplosion && p->spawneableEnemy)
                made += p->spawneableEnemy->GetComponent<Enemy>() != nullptr;
        }
        return made;
    }
    MasterSpawnerController* director = nullptr;
    PortalManager* counter = nullptr;
    std::vector<GameObject*> waves;
};

TEST_P(BossLevelScene, HoldsEveryObjectTheGameLooksUpByName) {
    ExpectObjectsLookedUpByName({"Coin text", "BossHealthContainer", "pared de jefe", "ExplosionSpawner"});
    auto* pc = Get<PlayerController>("Player");
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(pc->portal.get(), Obj("Succionador"));
    EXPECT_FALSE(Obj("Succionador")->activeSelf()) << "the portal waits for the kill target";
    EXPECT_EQ(counter->portal.get(), Obj("Succionador"));
    EXPECT_EQ(counter->masterSpawner.get(), director->gameObject());
    ASSERT_NE(Get<FinalHUDScript>("FinalHUD"), nullptr);
    EXPECT_EQ(Get<FinalHUDScript>("FinalHUD")->level, GetParam().level);
    auto* icon = Get<Image>("AbilityIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->sprite, GetParam().abilityIcon) << "the end screen shows the ability this level brings";

    // The boss wall stands open until the boss's point closes it.
    GameObject* wall = Obj("pared de jefe");
    EXPECT_EQ(wall->tag, "Wall");
    ASSERT_NE(wall->GetComponent<SpriteRenderer>(), nullptr);
    ASSERT_NE(wall->GetComponent<BoxCollider2D>(), nullptr);
    EXPECT_FALSE(wall->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_FALSE(wall->GetComponent<BoxCollider2D>()->enabled());

    // The boss bar follows the main boss by its clone name.
    auto* bar = Get<activeBossBar>("BossHealthContainer");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->bossHealthBar.get(), nullptr);
    EXPECT_FALSE(bar->bossHealthBar->activeSelf());
    auto* follow = bar->bossHealthBar->GetComponent<BossHealthBar>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->BossName, GetParam().bosses.front());
}

TEST_P(BossLevelScene, ThePlayerStandsInAClosedArena) {
    const Vec2 from = Obj("Player")->position().xy();
    w.Frames(1);
    for (Vec2 dir :
         {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}, Vec2{0.8f, 0.6f}, Vec2{-0.8f, -0.6f}}) {
        bool walled = false;
        for (const RaycastHit2D& hit : Physics2D::RaycastAll(scene(), from, dir, 200)) {
            if (hit.gameObject->tag == "Wall") {
                walled = hit.distance > 15;
                break;
            }
        }
        EXPECT_TRUE(walled) << "direction " << dir.x << ", " << dir.y;
    }
}

// The waves reach each early threshold and the boss's exact count; the kill target is every counting
// enemy of the waves plus the boss fight's deaths, so the exit never opens before the boss has fallen.
TEST_P(BossLevelScene, WavesReachTheBossAndOnlyTheBossFightCompletesTheTarget) {
    const int flags[] = {director->flag1, director->flag2, director->flag3, director->flag4};
    int made = 0;
    for (size_t i = 0; i < waves.size(); ++i) {
        SCOPED_TRACE("wave " + std::to_string(i + 1));
        ASSERT_NE(waves[i], nullptr);
        EXPECT_FALSE(waves[i]->activeSelf());
        made += CountingMadeBy(waves[i]);
        if (i + 1 < waves.size()) {
            EXPECT_LE(flags[i], made) << "flag" << i + 1;
            if (i > 0) {
                EXPECT_GT(flags[i], flags[i - 1]) << "thresholds rise";
            }
        }
    }
    ASSERT_NE(director->bossSpawner.get(), nullptr);
    EXPECT_FALSE(director->bossSpawner->activeSelf()) << "the boss comes by kills only";
    EXPECT_GT(director->flag5, director->flag4);
    EXPECT_LE(director->flag5, made) << "the waves alone reach the boss";
    EXPECT_EQ(counter->killCounterMax, made + GetParam().bossKills);
    // Every counting enemy of the waves can be reached: chasers come to the player, gunmen walk the floor
    // and melee squares stand on it, where the player hunts the last of them down. Chasers are at most
    // half of them: the waves mix their kinds.
    int chasers = 0, reachable = 0;
    for (GameObject* g : waves) {
        for (SpawnPointScript* p : g->GetComponentsInChildren<SpawnPointScript>(true)) {
            if (p->isExplosion || !p->spawneableEnemy) continue;
            const GameObject* kind = p->spawneableEnemy.get();
            const bool chaser = kind->GetComponent<Chaser>() != nullptr;
            chasers += chaser;
            reachable += chaser || kind->GetComponent<MeleeScript>() != nullptr ||
                         kind->GetComponent<ShooterBullet>() != nullptr;
        }
    }
    EXPECT_EQ(reachable, made);
    EXPECT_LE(chasers * 2, made);
}

TEST_P(BossLevelScene, TheBossSpawnerMakesTheBossesNamedForTheirBars) {
    // Besides the bosses' points the group may hold points that bring health orbs for the fight.
    std::vector<SpawnPointScript*> points;
    std::vector<std::string> names;
    for (SpawnPointScript* p : director->bossSpawner->GetComponentsInChildren<SpawnPointScript>(true)) {
        ASSERT_NE(p->spawneableEnemy.get(), nullptr);
        EXPECT_TRUE(p->bornActive);
        if (p->spawneableEnemy->GetComponent<VornController>()) {
            EXPECT_FALSE(p->isBoss);
            continue;
        }
        points.push_back(p);
        names.push_back(p->spawneableEnemy->name + "(Clone)");
        Enemy* e = p->spawneableEnemy->GetComponent<Enemy>();
        ASSERT_NE(e, nullptr) << names.back();
        EXPECT_GT(e->health, 0) << names.back();
    }
    EXPECT_EQ(names, GetParam().bosses);
    // Only the main boss's point closes the wall and raises the bar.
    ASSERT_FALSE(points.empty());
    EXPECT_TRUE(points.front()->isBoss);
    for (size_t i = 1; i < points.size(); ++i) EXPECT_FALSE(points[i]->isBoss);
}

// Each level reads as its own place: floor tiles and wall bricks no other level uses.
class LevelLooks : public ShippedLevel {
protected:
    struct Look {
        std::set<std::string> floor, walls;
    };
    Look LookOf(const std::string& sceneName) {
        std::string error;
        EXPECT_TRUE(w.engine().LoadSceneNow(sceneName, &error)) << error;
        Look look;
        for (const auto& o : scene().objects()) {
            auto* sr = o->GetComponent<SpriteRenderer>();
            if (!sr) continue;
            if (o->name == "Tile") look.floor.insert(sr->sprite);
            if (o->name == "Brick") look.walls.insert(sr->sprite);
        }
        return look;
    }
};

TEST_F(LevelLooks, EachLevelHasItsOwnFloorAndWalls) {
    Load("LVL1");
    const std::vector<std::string> scenes = {"LVL1", "LVL2", "LVL3"};
    std::vector<Look> looks;
    for (const auto& s : scenes) looks.push_back(LookOf(s));
    for (size_t a = 0; a < looks.size(); ++a) {
        EXPECT_FALSE(looks[a].floor.empty()) << scenes[a];
        EXPECT_FALSE(looks[a].walls.empty()) << scenes[a];
        for (size_t b = a + 1; b < looks.size(); ++b) {
            for (const auto& sprite : looks[a].floor) {
                EXPECT_EQ(looks[b].floor.count(sprite), 0u)
                    << sprite << " in " << scenes[a] << " and " << scenes[b];
            }
            for (const auto& sprite : looks[a].walls) {
                EXPECT_EQ(looks[b].walls.count(sprite), 0u)
                    << sprite << " in " << scenes[a] << " and " << scenes[b];
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, BossLevelScene, ::testing::ValuesIn(kLevels),
                         [](const auto& tp) { return std::string(tp.param.scene); });

// The built-in autopilot plays each boss level from a store in which the levels before it are won
// (so it has their abilities) and wins it in two to six minutes of game time, on one fixed run.
class BossLevelAutopilot : public ShippedLevel, public ::testing::WithParamInterface<BossLevel> {};

TEST_P(BossLevelAutopilot, WinsFromAStoreWithTheEarlierLevelsWon) {
    const BossLevel& level = GetParam();
    std::vector<std::pair<std::string, int>> stored;
    for (int n = 1; n < level.level; ++n) stored.emplace_back(GameKeys::Kill(n), 1);
    Load(level.scene, stored);
    scene().CreateObject("Autopilot")->AddComponent<Autopilot>();
    w.engine().random().Seed(level.seed);
    auto* pc = Get<PlayerController>("Player");
    auto* counter = Get<PortalManager>("PortalContainer");
    const std::string key = GameKeys::Kill(level.level);
    w.Frames(1);
    int frames = 1;
    int bossAt = -1;
    while (w.engine().settings().GetInt(key) == 0 && pc->health > 0 && frames < 30 * 420) {
        w.Frames(1);
        ++frames;
        if (bossAt < 0 && Obj(level.bosses.front())) bossAt = frames;
    }
    EXPECT_GT(pc->health, 0) << "died after " << frames / 30 << " s with " << counter->killCounter
                             << " kills, boss at " << bossAt / 30 << " s";
    EXPECT_EQ(w.engine().settings().GetInt(key), 1) << "after " << frames / 30 << " s";
    EXPECT_GE(bossAt, 0) << "the boss came";
    EXPECT_GE(frames, 30 * 120);
    EXPECT_LE(frames, 30 * 360);
    // The next level keeps the ability the win brought.
    std::string error;
    ASSERT_TRUE(w.engine().LoadSceneNow(level.scene, &error)) << error;
    w.Frames(2);
    EXPECT_NE(Obj(level.abilityButton), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Levels, BossLevelAutopilot, ::testing::ValuesIn(kLevels),
                         [](const auto& tp) { return std::string(tp.param.scene); });

}  // namespace
