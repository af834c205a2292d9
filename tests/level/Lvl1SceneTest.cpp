// The shipped first level, loaded from assets/ with every registry, the physics, the input and a
// device-less render system (sprites and animations load, nothing is drawn): what the scene holds
// under the names the game looks up, that its waves can reach the kill target, and that the level
// runs from its timetable through its boss to the open portal.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "arena/VornController.h"
#include "autopilot/Autopilot.h"
#include "enemies/Chaser.h"
#include "enemies/Enemy.h"
#include "enemies/ShooterBullet.h"
#include "hud/CameraShake.h"
#include "level/BossHealthBar.h"
#include "level/FinalHUDScript.h"
#include "level/MasterSpawnerController.h"
#include "level/PortalManager.h"
#include "level/SpawnPointScript.h"
#include "level/SpawnerExplosion.h"
#include "level/portalScript.h"
#include "level/transitionsCRIPT.h"
#include "platform/core/SettingsStore.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ChromaticAberration.h"
#include "platform/render/FollowCamera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIText.h"
#include "player/PlayerController.h"
#include "progress/GameKeys.h"
#include "support/ShippedLevel.h"

namespace {

class Lvl1Scene : public ShippedLevel {
protected:
    void SetUp() override {
        Load("LVL1");
        director = Get<MasterSpawnerController>("MasterSpawner");
        counter = Get<PortalManager>("PortalContainer");
        ASSERT_NE(director, nullptr);
        ASSERT_NE(counter, nullptr);
        waves = Waves(*director);
    }
    std::string WavesOn() const {
        std::string s;
        for (GameObject* g : waves) s += g && g->activeSelf() ? '1' : '0';
        return s;
    }
    MasterSpawnerController* director = nullptr;
    PortalManager* counter = nullptr;
    std::vector<GameObject*> waves;
};

TEST_F(Lvl1Scene, HoldsEveryObjectTheGameLooksUpByName) {
    // Objects other components find by name at run time.
    ExpectObjectsLookedUpByName({"PlayerDustEffect", "Coin text", "ExplosionSpawner"});
    GameObject* player = Obj("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->tag, "Player");
    auto* pc = player->GetComponent<PlayerController>();
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(pc->portal.get(), Obj("Succionador"));
    EXPECT_EQ(pc->camera.get(), Get<Camera>("Main Camera"));
    EXPECT_NE(pc->joystickL.get(), nullptr);
    EXPECT_NE(pc->joystickR.get(), nullptr);

    // The camera: its shake drives the rig named "CM vcam1", which follows the player.
    auto* shake = Get<CameraShake>("Main Camera");
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(shake->followCamera.get(), Get<FollowCamera>("CM vcam1"));
    EXPECT_NE(Get<ChromaticAberration>("Main Camera"), nullptr);
    ASSERT_NE(Get<FollowCamera>("CM vcam1"), nullptr);
    EXPECT_EQ(Get<FollowCamera>("CM vcam1")->follow.get(), player);
    EXPECT_EQ(Camera::main(scene()), Get<Camera>("Main Camera"));

    // The kill counter, its portal and the wave director.
    EXPECT_EQ(counter->portal.get(), Obj("Succionador"));
    EXPECT_EQ(counter->masterSpawner.get(), director->gameObject());
    EXPECT_GT(counter->killCounterMax, 0);
    EXPECT_GT(counter->timer, 0);
    GameObject* portal = Obj("Succionador");
    EXPECT_FALSE(portal->activeSelf()) << "the portal waits for the kill target";
    auto* ps = portal->GetComponent<portalScript>();
    ASSERT_NE(ps, nullptr);
    ASSERT_NE(portal->GetComponent<Collider2D>(), nullptr);
    EXPECT_TRUE(portal->GetComponent<Collider2D>()->isTrigger);
    EXPECT_NE(portal->GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_NE(ps->starPrefab.get(), nullptr);
    ASSERT_NE(ps->portalEffect.get(), nullptr);
    EXPECT_EQ(ps->portalEffect->name, "portalEffect");
    EXPECT_EQ(ps->portalEffect->parent(), portal);

    // The end screen knows its level; the transitions are there.
    ASSERT_NE(Get<FinalHUDScript>("FinalHUD"), nullptr);
    EXPECT_EQ(Get<FinalHUDScript>("FinalHUD")->level, 1);
    EXPECT_NE(Get<transitionsCRIPT>("transitionController"), nullptr);

    // Five waves, all off at the start, and the boss's group, off until its kill count.
    for (size_t i = 0; i < waves.size(); ++i) {
        ASSERT_NE(waves[i], nullptr) << "wave " << i + 1;
        EXPECT_FALSE(waves[i]->activeSelf()) << "wave " << i + 1;
    }
    GameObject* bossGroup = director->bossSpawner.get();
    ASSERT_NE(bossGroup, nullptr);
    EXPECT_FALSE(bossGroup->activeSelf());
    EXPECT_GT(director->flag5, director->flag4) << "the boss comes after the last wave's threshold";
    EXPECT_LT(director->flag5, counter->killCounterMax);
    // One of its points is a boss point that makes an armed boss, whose bar names it; the others bring
    // health orbs for the fight and nothing that fights.
    std::vector<SpawnPointScript*> bossPoints;
    for (SpawnPointScript* p : bossGroup->GetComponentsInChildren<SpawnPointScript>(true)) {
        ASSERT_NE(p->spawneableEnemy.get(), nullptr);
        if (p->isBoss) {
            bossPoints.push_back(p);
        } else {
            EXPECT_NE(p->spawneableEnemy->GetComponent<VornController>(), nullptr)
                << p->spawneableEnemy->name;
        }
    }
    ASSERT_EQ(bossPoints.size(), 1u);
    auto* boss = bossPoints[0]->spawneableEnemy->GetComponent<ShooterBullet>();
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->isBoss);
    auto* bar = Get<BossHealthBar>("BossHealthBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->BossName, bossPoints[0]->spawneableEnemy->name + "(Clone)");
    // The boss wall stands open until the boss comes.
    GameObject* wall = Obj("pared de jefe");
    EXPECT_FALSE(wall->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_FALSE(wall->GetComponent<BoxCollider2D>()->enabled());
    // The explosion spawner comes with a late wave.
    GameObject* spawner = Obj("ExplosionSpawner");
    ASSERT_NE(spawner->GetComponent<SpawnerExplosion>(), nullptr);
    EXPECT_TRUE(spawner->IsDescendantOf(waves[3]) || spawner->IsDescendantOf(waves[4]));
}

TEST_F(Lvl1Scene, ThePlayerStandsInAClosedArena) {
    const Vec2 from = Obj("Player")->position().xy();
    w.Frames(1);  // colliders are built at the first step
    for (Vec2 dir :
         {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}, Vec2{0.8f, 0.6f}, Vec2{-0.8f, -0.6f}}) {
        // Every way out meets a wall: the first solid hit whose tag is "Wall".
        bool walled = false;
        for (const RaycastHit2D& hit : Physics2D::RaycastAll(scene(), from, dir, 200)) {
            if (hit.gameObject->tag == "Wall") {
                walled = true;
                EXPECT_GT(hit.distance, 15) << "the player starts near the middle";
                break;
            }
        }
        EXPECT_TRUE(walled) << "direction " << dir.x << ", " << dir.y;
    }
}

// The level's physics uses the project's layers: the player's shots on their own layer, passing each other.
TEST_F(Lvl1Scene, PhysicsTakesTheProjectsLayers) {
    const PhysicsLayers& layers = Physics2D::Layers(scene());
    const int shot = layers.NameToLayer("PlayerShot");
    ASSERT_EQ(shot, 10);
    EXPECT_FALSE(layers.GetLayerCollision(shot, shot));
    EXPECT_TRUE(layers.GetLayerCollision(shot, layers.NameToLayer("Enemy")));
}

// Kill-counting kinds that each wave's points make, from the templates they copy.
TEST_F(Lvl1Scene, EachWaveMakesEnoughCountingEnemiesForTheThresholdsAndTheTarget) {
    const int flags[] = {director->flag1, director->flag2, director->flag3, director->flag4};
    int made = 0;
    int chasers = 0;
    for (size_t i = 0; i < waves.size(); ++i) {
        SCOPED_TRACE("wave " + std::to_string(i + 1));
        int points = 0;
        for (SpawnPointScript* p : waves[i]->GetComponentsInChildren<SpawnPointScript>(true)) {
            if (p->isExplosion) continue;
            ++points;
            EXPECT_TRUE(p->bornActive) << "a point goes off when its wave comes on";
            ASSERT_NE(p->spawneableEnemy.get(), nullptr);
            made += p->spawneableEnemy->GetComponent<Enemy>() != nullptr;
            chasers += p->spawneableEnemy->GetComponent<Chaser>() != nullptr;
        }
        EXPECT_GT(points, 0);
        // Waves 2..5 come early at flag1..flag4 kills: reachable from what the waves before made.
        if (i + 1 < waves.size()) {
            EXPECT_LE(flags[i], made) << "flag" << i + 1;
            if (i > 0) {
                EXPECT_GT(flags[i], flags[i - 1]) << "thresholds rise";
            }
        }
    }
    EXPECT_GE(director->flag5, chasers / 2) << "the boss is a finale";
    EXPECT_LE(director->flag5, made) << "the boss's kill count is reachable";
    // The exit needs every counting enemy and the boss: it cannot open while the boss lives.
    EXPECT_EQ(made + 1, counter->killCounterMax);
}

TEST_F(Lvl1Scene, EveryWaveOnMakesAtLeastTheKillTarget) {
    for (GameObject* g : waves) g->SetActive(true);
    director->bossSpawner->SetActive(true);
    // Every enemy made either lives or has counted its kill (a chaser that rams the player dies too).
    for (int frame = 0; frame < 30 * 20 && PendingEnemyPoints() > 0; ++frame) w.Frames(1);
    EXPECT_EQ(PendingEnemyPoints(), 0);
    EXPECT_GE(LiveCountingEnemies() + counter->killCounter, counter->killCounterMax);
}

TEST_F(Lvl1Scene, ThirtySecondsInTheFirstWavesAreOnAndEnemiesExist) {
    w.Frames(2 * 30);
    EXPECT_EQ(WavesOn(), "00000") << "wave 1 comes after its timer";
    w.Frames(28 * 30);
    EXPECT_EQ(WavesOn().substr(0, 2), "11") << "waves 1 and 2 by the timetable";
    EXPECT_FALSE(scene().FindAllWithTag("Enemy").empty());
    EXPECT_GT(LiveCountingEnemies(), 0);
}

TEST_F(Lvl1Scene, KillingUpToTheTargetBringsTheWavesEarlyAndOpensThePortalAfterItsTimer) {
    GameObject* portal = Obj("Succionador");
    // The player stands still under the falling explosions; its death would open the portal at once.
    auto* pc = Get<PlayerController>("Player");
    w.Frames(1);
    pc->maxHealth = pc->health = 1000;
    const int timetable =
        director->timer1 + director->timer2 + director->timer3 + director->timer4 + director->timer5;
    int frames = 0;
    int allWavesAt = -1;
    // Kill whatever counts as soon as it appears.
    while (counter->killCounter < counter->killCounterMax && frames < 30 * 200) {
        w.Frames(1);
        ++frames;
        KillAll();
        if (allWavesAt < 0 && WavesOn() == "11111") allWavesAt = frames;
        ASSERT_FALSE(portal->activeSelf())
            << "portal open before the target, at kill " << counter->killCounter;
    }
    ASSERT_GE(counter->killCounter, counter->killCounterMax) << "the waves ran dry";
    ASSERT_GE(allWavesAt, 0);
    EXPECT_LT(allWavesAt, timetable * 30) << "the kills brought the last wave before the timetable";
    w.Frames(counter->timer * 30 - 3);
    EXPECT_FALSE(portal->activeSelf());
    EXPECT_GT(pc->health, 0);
    w.Frames(6);
    EXPECT_TRUE(portal->activeSelf());
    // Its start rumbles the camera for the rest of the level.
    w.Frames(1);
    EXPECT_FLOAT_EQ(Get<FollowCamera>("CM vcam1")->amplitudeGain, 2.5f);
}

TEST_F(Lvl1Scene, TheOpenPortalPullsThePlayerInAndTheWinIsStored) {
    // Open the portal at once, as the target would 3 s after the last kill.
    w.Frames(1);
    auto* screen = Get<FinalHUDScript>("FinalHUD");
    ASSERT_NE(screen->WLText.get(), nullptr);
    const std::string winTitle = screen->WLText->text;
    SendMessage(Obj("PortalContainer"), "Activarse");
    auto* pc = Get<PlayerController>("Player");
    bool entered = false;
    for (int frame = 0; frame < 30 * 15 && w.engine().settings().GetInt(GameKeys::Kill(1)) == 0; ++frame) {
        w.Frames(1);
        entered = entered || pc->EndLevel;
    }
    EXPECT_TRUE(entered) << "the pull brings the player into the portal";
    EXPECT_EQ(w.engine().settings().GetInt(GameKeys::Kill(1)), 1);
    EXPECT_EQ(screen->WLText->text, winTitle) << "the win title stays";
    for (const char* lossTitle : FinalHUDScript::kLoseTitles) EXPECT_NE(winTitle, lossTitle);
}

// From the corners and from beside the boxes against the walls the pull reaches the portal: nothing
// stands between a player and the portal that it could be pressed against.
class Lvl1PortalPull : public Lvl1Scene, public ::testing::WithParamInterface<Vec2> {};

TEST_P(Lvl1PortalPull, ReachesThePortalFrom) {
    EXPECT_TRUE(PortalPullsPlayerInFrom(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(CornersAndBoxes, Lvl1PortalPull,
                         ::testing::Values(Vec2{0.5f, 119}, Vec2{66, 119}, Vec2{0.5f, 157.5f},
                                           Vec2{66, 157.5f}, Vec2{11, 120.8f}, Vec2{55, 155.2f},
                                           Vec2{1.6f, 148.5f}, Vec2{64.4f, 128.5f}, Vec2{0.5f, 150.5f},
                                           Vec2{66, 126.5f}));

// The built-in autopilot plays as a person would (sticks, fire taps, walking away from danger); with
// a fixed seed it must win the first level from a fresh store, and not in a hurry.
TEST_F(Lvl1Scene, TheAutopilotWinsItInAFewMinutes) {
    w.engine().random().Seed(2);  // the run played from here on
    scene().CreateObject("Autopilot")->AddComponent<Autopilot>();
    auto* pc = Get<PlayerController>("Player");
    w.Frames(1);
    int frames = 1;
    while (w.engine().settings().GetInt(GameKeys::Kill(1)) == 0 && pc->health > 0 && frames < 30 * 300) {
        w.Frames(1);
        ++frames;
    }
    EXPECT_GT(pc->health, 0) << "died after " << frames / 30 << " s with " << counter->killCounter
                             << " kills";
    EXPECT_EQ(w.engine().settings().GetInt(GameKeys::Kill(1)), 1);
    EXPECT_EQ(WavesOn(), "11111") << "every wave came";
    EXPECT_GE(frames, 30 * 90) << "the level lasts about two minutes or more";
    EXPECT_LE(frames, 30 * 240);
    EXPECT_GT(w.engine().settings().GetInt(GameKeys::kPlayerMoney), 0) << "the coins picked up are saved";
}

class SandboxScene : public ShippedLevel {
protected:
    void SetUp() override { Load("Sandbox"); }
};

TEST_F(SandboxScene, HoldsThePlayerEverySimpleKindTargetsAndBoxes) {
    ASSERT_NE(Get<PlayerController>("Player"), nullptr);
    EXPECT_NE(Get<CameraShake>("Main Camera"), nullptr);
    std::set<std::string> kinds;
    for (GameObject* e : scene().FindAllWithTag("Enemy")) kinds.insert(e->name);
    EXPECT_EQ(kinds, (std::set<std::string>{"ChaserSquare", "ChaserAngleSquare", "ChaserJumpSquare",
                                            "StandingSquare", "StoppedSquare", "MeleeSquare"}));
    EXPECT_GE(scene().FindAllWithTag("Diana").size(), 1u);
    w.Frames(1);  // the ring builds its boxes when it starts
    int boxes = 0;
    for (const auto& o : scene().objects()) boxes += o->name.rfind("RingBox", 0) == 0 && !o->destroyPending();
    EXPECT_EQ(boxes, 36);
    EXPECT_NE(Obj("Box"), nullptr) << "loose boxes besides the ring";
}

TEST_F(SandboxScene, ADianaTakesHitsWithoutDying) {
    GameObject* diana = scene().FindAllWithTag("Diana").front();
    w.Frames(1);
    for (int i = 0; i < 50; ++i) SendMessage(diana, "GetCritic", 200.0f);
    w.Frames(1);
    EXPECT_FALSE(diana->destroyPending());
    EXPECT_FALSE(diana->GetComponent<Enemy>()->dying());
}

}  // namespace
