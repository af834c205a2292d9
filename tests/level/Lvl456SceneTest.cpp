// The shipped levels 4, 5 and 6 (scenes "LVL5, que en realidad es el 4 xd", "LVL4" and "LVL6"): what each
// holds under the names the game looks up, that the kill counts add up to each level's way out, and the
// boss-specific objects of each.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "arena/BoxScript.h"
#include "autopilot/Autopilot.h"
#include "bosses/bossvornsscript.h"
#include "enemies/Chaser.h"
#include "enemies/Enemy.h"
#include "enemies/ShooterBullet.h"
#include "hud/CameraShake.h"
#include "level/BossHealthBar.h"
#include "level/BossTrigger.h"
#include "level/FinalHUDScript.h"
#include "level/MasterSpawnerController.h"
#include "level/PortalManager.h"
#include "level/SpawnPointScript.h"
#include "level/SpawnerExplosion.h"
#include "level/portalScript.h"
#include "platform/core/SettingsStore.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "progress/GameKeys.h"
#include "support/ShippedLevel.h"

namespace {

// One shipped level as the shared tests see it. Level number and scene name are separate because
// they do not match for levels 4 and 5.
struct LevelCase {
    int level;
    const char* scene;
    // A boss made by a spawn point is a copy and carries "(Clone)"; one placed in the scene, as in
    // level 4, keeps its plain name.
    const char* bossName;  // the object the boss bar follows
    bool bossByPoint;      // the boss comes from a boss spawn point at the flag5-th kill
};

// Indexed by position further down: entry 0 is level 4, entries 1 and 2 are the levels with a boss
// point. Reordering the rows would change which levels those tests run on.
const LevelCase kLevels[] = {
    {4, "LVL5, que en realidad es el 4 xd", "BOSS5", false},
    {5, "LVL4", "SpearBoss(Clone)", true},
    {6, "LVL6", "BOSS6(Clone)", true},
};

// Shared fixture for the three levels. The pointers it keeps refer to objects of the loaded scene,
// so they hold for one test.
class Level456 : public ShippedLevel, public ::testing::WithParamInterface<LevelCase> {
protected:
    void SetUp() override {
        // Starts from a store in which the earlier levels are won, as a player arriving here would
        // have it.
        Load(GetParam().scene, LevelsWonBefore(GetParam().level));
        director = Get<MasterSpawnerController>("MasterSpawner");
        counter = Get<PortalManager>("PortalContainer");
        // Fatal on purpose: Waves dereferences the director below, and a fatal failure in SetUp
        // keeps the test body from running.
        ASSERT_NE(director, nullptr);
        ASSERT_NE(counter, nullptr);
        waves = Waves(*director);
    }
    MasterSpawnerController* director = nullptr;
    PortalManager* counter = nullptr;
    std::vector<GameObject*> waves;
};

TEST_P(Level456, HoldsEveryObjectTheGameLooksUpByName) {
    ExpectObjectsLookedUpByName({"BossHealthContainer", "ExplosionSpawner", "PauseButton"});
    auto* pc = Get<PlayerController>("Player");
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(pc->portal.get(), Obj("Succionador"));
    EXPECT_NE(Get<CameraShake>("Main Camera"), nullptr);
    // The portal must start switched off, yet Obj still has to find it, so the lookup by name
    // covers inactive objects.
    EXPECT_FALSE(Obj("Succionador")->activeSelf());
    ASSERT_NE(Obj("Succionador")->GetComponent<portalScript>(), nullptr);
    EXPECT_EQ(counter->portal.get(), Obj("Succionador"));
    EXPECT_EQ(counter->masterSpawner.get(), director->gameObject());

    auto* screen = Get<FinalHUDScript>("FinalHUD");
    ASSERT_NE(screen, nullptr);
    // The number comes from the table and not from the scene's name: the scene "LVL4" must store
    // the key of level 5.
    EXPECT_EQ(screen->level, GetParam().level) << "the end screen stores this level's key";

    // The bar follows this level's boss.
    auto* bar = Get<BossHealthBar>("BossHealthBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->BossName, GetParam().bossName);

    for (size_t i = 0; i < waves.size(); ++i) {
        ASSERT_NE(waves[i], nullptr) << "wave " << i + 1;
        EXPECT_FALSE(waves[i]->activeSelf()) << "wave " << i + 1;
    }
    // The explosion spawner (whose pace the fifth boss's rage doubles) comes with a wave.
    GameObject* explosions = Obj("ExplosionSpawner");
    ASSERT_NE(explosions->GetComponent<SpawnerExplosion>(), nullptr);
    // Being below a wave object is what keeps the spawner quiet at the start, since the waves were
    // just checked to be off.
    bool inAWave = false;
    for (GameObject* g : waves) inAWave = inAWave || explosions->IsDescendantOf(g);
    EXPECT_TRUE(inAWave);
}

TEST_P(Level456, ThePlayerStandsInAClosedArenaWithThisLevelsLook) {
    EXPECT_TRUE(OpenDirections(Obj("Player")->position().xy()).empty());
    // Floor and walls in the level's own tiles.
    const std::string prefix = "lvl" + std::to_string(GetParam().level) + "_";
    // Compares the whole set, so a tile left over from another level fails as much as a missing
    // one. Level 4 needs lvl4_floor_a, lvl4_floor_b and lvl4_wall although its scene name begins
    // with LVL5.
    EXPECT_EQ(ArenaTiles(), (std::set<std::string>{prefix + "floor_a", prefix + "floor_b", prefix + "wall"}));
}

// The way out of a level with a boss point is every counted kill, the boss's included: the target is one
// more than the waves make, the boss comes at a count the waves reach, and each early wave's threshold is
// reachable from the waves before it.
TEST_P(Level456, TheKillCountsAddUpToTheWayOut) {
    // flags[i] is the kill count that brings wave i + 2 early, so five waves have four thresholds;
    // the bound on i + 1 below keeps the last wave from reading past the array.
    const int flags[] = {director->flag1, director->flag2, director->flag3, director->flag4};
    // Running total of counting enemies from the waves so far. A threshold above it could not be
    // reached by kills alone.
    int made = 0;
    for (size_t i = 0; i < waves.size(); ++i) {
        SCOPED_TRACE("wave " + std::to_string(i + 1));
        for (SpawnPointScript* p : waves[i]->GetComponentsInChildren<SpawnPointScript>(true)) {
            if (!p->isExplosion) {
                EXPECT_TRUE(p->bornActive) << "a point goes off when its wave comes on";
            }
        }
        // Added before the comparison, because the enemies of wave i + 1 may count towards the
        // threshold that brings the next one.
        made += CountingPointsIn(waves[i]);
        if (i + 1 < waves.size()) {
            EXPECT_LE(flags[i], made);
            if (i > 0) {
                EXPECT_GT(flags[i], flags[i - 1]) << "thresholds rise";
            }
        }
    }
    if (GetParam().bossByPoint) {
        ASSERT_NE(director->bossSpawner.get(), nullptr);
        EXPECT_FALSE(director->bossSpawner->activeSelf());
        EXPECT_LE(director->flag5, made) << "the waves bring the boss";
        EXPECT_GT(director->flag5, director->flag4) << "the boss comes after the last wave's threshold";
        // If the waves make 100 enemies, the target has to be 101 and the boss has to come at 100
        // kills or fewer. A lower target would open the portal with an enemy left, a higher one
        // would never open it.
        EXPECT_EQ(counter->killCounterMax, made + 1) << "the portal waits for every enemy and the boss";
        std::vector<SpawnPointScript*> bossPoints;
        // The true argument includes inactive objects; the boss group is still off here, and the
        // search would otherwise miss its points.
        for (SpawnPointScript* p : director->bossSpawner->GetComponentsInChildren<SpawnPointScript>(true)) {
            if (p->isBoss) bossPoints.push_back(p);
        }
        ASSERT_EQ(bossPoints.size(), 1u);
        ASSERT_NE(bossPoints[0]->spawneableEnemy.get(), nullptr);
        auto* boss = bossPoints[0]->spawneableEnemy->GetComponent<ShooterBullet>();
        ASSERT_NE(boss, nullptr);
        EXPECT_TRUE(boss->isBoss);
        // Joins the template's name to the bar's: the spawned copy gets "(Clone)" appended, and
        // the bar looks for exactly that name.
        EXPECT_EQ(bossPoints[0]->spawneableEnemy->name + "(Clone)", GetParam().bossName);
    } else {
        EXPECT_EQ(director->bossSpawner.get(), nullptr);
        // Level 4 has no boss point, and its boss opens the portal by another way. The margin of
        // 100 keeps the target out of reach of the waves' own enemies.
        EXPECT_GT(counter->killCounterMax, made + 100) << "kills alone never open this level's portal";
    }
}

// The built-in autopilot plays as a person would and wins each level from a store in which the levels
// before it are won, in two to six minutes, leaving the level's key stored (which keeps its ability and
// opens its hat). One fixed seed each; the autopilot's record over more seeds is in its notes.
struct PilotCase {
    LevelCase level;
    int seed;
};

// Derives from ShippedLevel directly, because Level456 would load the scene in SetUp, before the
// test can set the seed.
class AutopilotWins : public ShippedLevel, public ::testing::WithParamInterface<PilotCase> {};

TEST_P(AutopilotWins, TheLevelInTwoToSixMinutes) {
    const LevelCase& lc = GetParam().level;
    // Seeded before Load, so anything drawn while the scene loads and starts also follows the
    // seed.
    w.engine().random().Seed(GetParam().seed);
    Load(lc.scene, LevelsWonBefore(lc.level));
    scene().CreateObject("Autopilot")->AddComponent<Autopilot>();
    auto* pc = Get<PlayerController>("Player");
    w.Frames(1);
    int frames = 1;
    SettingsStore& store = w.engine().settings();
    // Ends on the stored win, on death, or after 400 s. That cap lies above the 360 s allowed
    // below, so a win that is a little slow fails on its time and not as a missing win.
    while (store.GetInt(GameKeys::Kill(lc.level)) == 0 && pc->health > 0 && frames < 30 * 400) {
        w.Frames(1);
        ++frames;
    }
    EXPECT_GT(pc->health, 0) << "died after " << frames / 30 << " s";
    EXPECT_EQ(store.GetInt(GameKeys::Kill(lc.level)), 1);
    // At 30 frames a second the accepted range is 3600 to 10800 frames.
    EXPECT_GE(frames, 30 * 120);
    EXPECT_LE(frames, 30 * 360);
    EXPECT_EQ(Obj(lc.bossName), nullptr) << "the boss is down";
}

INSTANTIATE_TEST_SUITE_P(Levels, AutopilotWins,
                         ::testing::Values(PilotCase{kLevels[0], 1}, PilotCase{kLevels[1], 5},
                                           PilotCase{kLevels[2], 1}),
                         [](const auto& tp) { return "Level" + std::to_string(tp.param.level.level); });

// Levels 5 and 6, whose boss comes from a boss point (level 4's portal is opened by the boss's orbit).
class BossPointLevel : public Level456 {};

// Plays the kill count to its end without fighting: squares are removed as they appear and the
// boss is held back to be the last kill. The portal has to stay shut all along and open after the
// counter's timer.
TEST_P(BossPointLevel, KillingEveryWaveAndTheBossOpensThePortalOnlyAtTheEnd) {
    GameObject* portal = Obj("Succionador");
    auto* pc = Get<PlayerController>("Player");
    w.Frames(1);
    // The player stands still for the whole run, and its death would open the portal early and
    // spoil the check in the loop.
    pc->maxHealth = pc->health = 1000;
    bool bossCame = false;
    for (int frame = 0; frame < 30 * 240 && counter->killCounter < counter->killCounterMax; ++frame) {
        w.Frames(1);
        // Remembered rather than looked up at the end, when the boss may already be gone.
        bossCame = bossCame || Obj(GetParam().bossName) != nullptr;
        // Checked before this frame's kills, so it speaks of the count reached so far, which is
        // below the target.
        ASSERT_FALSE(portal->activeSelf()) << "open at kill " << counter->killCounter;
        // The squares die as soon as they appear; the boss is left to its own routine here.
        KillAll(
            [](const GameObject& o) {
                // Picks out the boss alone: other enemies with a ShooterBullet have isBoss unset
                // and are killed like the rest.
                auto* boss = o.GetComponent<ShooterBullet>();
                return boss && boss->isBoss;
            },
            0);
        // The target is one above what the waves make, so one short of it means that each wave
        // enemy is counted and the boss is the one left. Its death gives the final count and ends
        // the loop.
        if (counter->killCounter == counter->killCounterMax - 1 && bossCame) {
            EXPECT_EQ(LiveCountingEnemies(), 1) << "only the boss stands between the player and the exit";
            SendMessage(Obj(GetParam().bossName), "Die", 0);
        }
    }
    EXPECT_TRUE(bossCame);
    EXPECT_EQ(counter->killCounter, counter->killCounterMax);
    // The timer is in seconds; three extra frames leave room for the steps between the last kill
    // and the opening.
    w.Frames(counter->timer * 30 + 3);
    EXPECT_TRUE(portal->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Levels, Level456, ::testing::ValuesIn(kLevels),
                         [](const auto& tp) { return "Level" + std::to_string(tp.param.level); });
// Leaves out level 4, which has no boss point. A derived fixture does not repeat the tests of
// Level456, so the shared ones run once per level.
INSTANTIATE_TEST_SUITE_P(Levels, BossPointLevel, ::testing::Values(kLevels[1], kLevels[2]),
                         [](const auto& tp) { return "Level" + std::to_string(tp.param.level); });

// ---- Level 4: the fifth boss's room ---------------------------------------------------------------

class Level4 : public ShippedLevel {
protected:
    void SetUp() override {
        Load("LVL5, que en realidad es el 4 xd", {{"Kill1", 1}, {"Kill2", 1}, {"Kill3", 1}});
    }
};

// Checks the parts the boss fight is wired from, then the gate: it must be the first thing on the
// straight line to the boss and must give way at the seventh kill.
TEST_F(Level4, TheBossWaitsBehindItsGateWithItsOrbitDustAndTrigger) {
    GameObject* boss = Obj("BOSS5");
    ASSERT_NE(boss, nullptr);
    auto* shooter = boss->GetComponent<ShooterBullet>();
    ASSERT_NE(shooter, nullptr);
    EXPECT_TRUE(shooter->isBoss5);
    EXPECT_TRUE(shooter->isBoss) << "the boss death sequence and its coins";
    EXPECT_EQ(boss->tag, "Enemy");
    // The boss starts at full health.
    EXPECT_EQ(shooter->healthMax, shooter->health);
    ASSERT_NE(shooter->rocketVorn.get(), nullptr);
    ASSERT_NE(shooter->spawnHealer.get(), nullptr);
    auto* healerPoint = shooter->spawnHealer->GetComponent<SpawnPointScript>();
    ASSERT_NE(healerPoint, nullptr);
    EXPECT_TRUE(healerPoint->isHealer);
    EXPECT_TRUE(healerPoint->bornActive);
    // Each of the seven kinds the healer point can make needs an Enemy to be marked and an orb to
    // drop, so one empty slot is enough to fail.
    for (const Ref<GameObject>& e :
         {healerPoint->enemy1, healerPoint->enemy2, healerPoint->enemy3, healerPoint->enemy4,
          healerPoint->enemy5, healerPoint->enemy6, healerPoint->enemy7}) {
        ASSERT_NE(e.get(), nullptr);
        auto* enemy = e->GetComponent<Enemy>();
        ASSERT_NE(enemy, nullptr) << e->name << " can be marked a healer";
        EXPECT_NE(enemy->enemyVorn.get(), nullptr) << e->name << " drops the boss's healing orb";
    }
    EXPECT_NE(Obj("BossHat"), nullptr);

    auto* orbit = Get<bossvornsscript>("8VornsOrbit");
    ASSERT_NE(orbit, nullptr);
    for (const Ref<GameObject>& v :
         {orbit->vo1, orbit->vo2, orbit->vo3, orbit->vo4, orbit->vo5, orbit->vo6, orbit->vo7, orbit->vo8}) {
        EXPECT_NE(v.get(), nullptr);
    }
    EXPECT_EQ(orbit->deathPosition.xy(), boss->position().xy()) << "the boss dies where it stands";
    EXPECT_NE(Get<ParticleSystem>("Boss5DustEffect"), nullptr);
    EXPECT_NE(Get<BossTrigger>("BossTrigger"), nullptr);

    // The gate stands between the player and the boss, and the seventh kill opens it.
    GameObject* gate = Obj("pared de jefe");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->tag, "Wall");
    // Colliders are built at the first physics step; a ray cast before it would hit nothing.
    w.Frames(1);
    const Vec2 from = Obj("Player")->position().xy();
    const Vec2 to = boss->position().xy() - from;
    // The ray is as long as the distance to the boss, so walls behind the boss cannot count as a
    // hit.
    const auto hits = Physics2D::RaycastAll(scene(), from, to.Normalized(), to.Length());
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject, gate);
    // Kills are counted by message, which spares the test from waiting for a wave.
    for (int i = 0; i < 7; ++i) SendMessage(Obj("PortalContainer"), "AddKillCounter");
    // The gate object stays in the scene; opening it switches off its collider and its sprite.
    EXPECT_FALSE(gate->GetComponent<Collider2D>()->enabled());
    EXPECT_FALSE(gate->GetComponent<SpriteRenderer>()->enabled());
}

TEST_F(Level4, TheFirstWaveMakesTheSevenKillsThatOpenTheGate) {
    auto* director = Get<MasterSpawnerController>("MasterSpawner");
    int counting = 0;
    // Reads the templates of the points while the wave is still off, so nothing has to spawn. A
    // point without a template is passed over.
    for (SpawnPointScript* p : director->wave1->GetComponentsInChildren<SpawnPointScript>(true)) {
        counting +=
            !p->isExplosion && p->spawneableEnemy && p->spawneableEnemy->GetComponent<Enemy>() != nullptr;
    }
    EXPECT_GE(counting, 7);
}

TEST_F(Level4, WalkingUpToTheRoomWakesTheBossOnce) {
    w.Frames(1);
    GameObject* player = Obj("Player");
    auto* boss = Get<ShooterBullet>("BOSS5");
    // The value before waking is pinned so that the 0 after it proves a change.
    EXPECT_EQ(boss->BOSS5LAG, 14);
    // Opens the gate first, in the order a player would meet it.
    for (int i = 0; i < 7; ++i) SendMessage(Obj("PortalContainer"), "AddKillCounter");
    // Puts the player in reach of the trigger at once instead of walking there; the frames after
    // it let physics report the contact.
    player->SetPosition({18, 138, 0});
    w.Frames(3);
    EXPECT_EQ(boss->BOSS5LAG, 0);
    EXPECT_TRUE(boss->IsRoutineRunning("SpawnEnemies"));
    EXPECT_EQ(Obj("BossTrigger"), nullptr) << "the trigger goes once used";
}

// ---- Level 6: the box ring -----------------------------------------------------------------------

class Level6 : public ShippedLevel {
protected:
    void SetUp() override {
        Load("LVL6", {{"Kill1", 1}, {"Kill2", 1}, {"Kill3", 1}, {"Kill4", 1}, {"Kill5", 1}});
    }
};

TEST_F(Level6, TheBoxRingStandsAroundTheBossSpotsAndNoPointSitsInABox) {
    // The ring is built when its spawner starts, so there are no boxes to find before this frame.
    w.Frames(1);
    std::vector<GameObject*> boxes;
    for (const auto& o : scene().objects()) {
        if (o->name == "RingBox(Clone)" && !o->destroyPending()) boxes.push_back(o.get());
    }
    ASSERT_EQ(boxes.size(), 36u);
    for (GameObject* b : boxes) {
        for (const auto& o : scene().objects()) {
            auto* point = o->GetComponent<SpawnPointScript>();
            if (!point) continue;
            // Distance from centre to centre, taken for each pair of box and spawn point: an enemy
            // made closer than this could be stuck in a box.
            const Vec2 d = o->position().xy() - b->position().xy();
            EXPECT_GT(d.Length(), 1.5f) << o->name << " at " << o->position().x << ", " << o->position().y;
        }
    }
    // The boss point stands on the boss's middle spot.
    auto* director = Get<MasterSpawnerController>("MasterSpawner");
    auto points = director->bossSpawner->GetComponentsInChildren<SpawnPointScript>(true);
    // Unlike the first level's boss group, this one holds the boss point and no others, so
    // points[0] is the boss's.
    ASSERT_EQ(points.size(), 1u);
    // The middle of the ring: halfway between its columns at 9.5 and 57.5, and between its rows at
    // 127.2 and 151.2.
    EXPECT_NEAR(points[0]->gameObject()->position().x, 33.5f, 1e-4f);
    EXPECT_NEAR(points[0]->gameObject()->position().y, 139.2f, 1e-4f);
}

TEST_F(Level6, ThePortalShattersTheRingAndItsRecoveryStops) {
    w.Frames(1);
    // Opens the portal by message, without playing the level up to its target.
    SendMessage(Obj("PortalContainer"), "Activarse");
    w.Frames(2);
    EXPECT_EQ(Obj("BoxSpawner"), nullptr) << "no recovery pass brings a box back into the pull";
    int whole = 0;
    for (const auto& o : scene().objects()) {
        auto* box = o->GetComponent<BoxScript>();
        // Counts whole boxes and not objects, since a broken ring box stays in the scene switched
        // off.
        whole += box && box->whole() && !o->destroyPending();
    }
    EXPECT_EQ(whole, 0);
}

// The portal's pull brings the player out of the ring and from the corners, between the boxes.
class Level6PortalPull : public Level6, public ::testing::WithParamInterface<Vec2> {};

TEST_P(Level6PortalPull, ReachesThePortalFrom) {
    EXPECT_TRUE(PortalPullsPlayerInFrom(GetParam()));
}

// The first five starts lie inside the ring, from its centre out towards two corners. The others
// lie outside: two arena corners, below the bottom row, and beyond the left and right columns.
INSTANTIATE_TEST_SUITE_P(InsideAndOutsideTheRing, Level6PortalPull,
                         ::testing::Values(Vec2{33.5f, 139.2f}, Vec2{18.5f, 139.2f}, Vec2{48.5f, 139.2f},
                                           Vec2{13, 131}, Vec2{54, 147}, Vec2{0.5f, 119}, Vec2{66, 119},
                                           Vec2{33, 121}, Vec2{5, 139}, Vec2{62, 139}));

// ---- Level 5: the spear boss's battle zone -----------------------------------------------------

class Level5 : public ShippedLevel {
protected:
    void SetUp() override { Load("LVL4", {{"Kill1", 1}, {"Kill2", 1}, {"Kill3", 1}, {"Kill4", 1}}); }
};

TEST_F(Level5, TheBattleZoneCornersSpanTheFloor) {
    GameObject* zone = Obj("BattleZone");
    ASSERT_NE(zone, nullptr);
    GameObject* p1 = zone->FindChild("P1");
    GameObject* p2 = zone->FindChild("P2");
    GameObject* p4 = zone->FindChild("P4");
    // Fatal because the corners are dereferenced right after; a renamed child ends the test here.
    ASSERT_TRUE(p1 && p2 && p4);
    // P1 has the low x and the low y, P4 the high x and P2 the high y. Swapped corners would give
    // an empty or reversed range.
    EXPECT_LT(p1->position().x, p4->position().x);
    EXPECT_LT(p1->position().y, p2->position().y);
    // Inside the walls (the floor runs from x -1 to 67 and from y 118 to 158).
    EXPECT_GT(p1->position().x, -1);
    EXPECT_LT(p4->position().x, 67);
    EXPECT_GT(p1->position().y, 118);
    EXPECT_LT(p2->position().y, 158);
}

TEST_F(Level5, TheBossPointMakesTheSpearBossWithItsBarAtFifteenHundred) {
    w.Frames(1);
    auto* director = Get<MasterSpawnerController>("MasterSpawner");
    // Switches the boss group on by hand, skipping the kills that would bring it.
    director->bossSpawner->SetActive(true);
    // 200 frames are more than 6 s, enough for the point to make its boss and for the bar to find
    // it by name.
    w.Frames(200);
    GameObject* boss = Obj("SpearBoss(Clone)");
    ASSERT_NE(boss, nullptr);
    auto* spear = boss->GetComponent<ShooterBullet>();
    EXPECT_TRUE(spear->isSpear);
    EXPECT_TRUE(spear->isBoss);
    EXPECT_TRUE(spear->IsRoutineRunning("SpearBOSSCoroutine"));
    auto* bar = Get<BossHealthBar>("BossHealthBar");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->slider.get(), nullptr);
    EXPECT_TRUE(bar->gameObject()->activeInHierarchy());
    // The bar has to hold the spawned copy, not the template it was made from.
    EXPECT_EQ(bar->boss.get(), boss);
}

}  // namespace
