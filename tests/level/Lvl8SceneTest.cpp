// The shipped level 8 (scene "LVL8"): what it holds under the names the game looks up, the eighth boss
// switched off until the 20th kill, its end (every other enemy down, the exit 3 s later), and the
// autopilot's win of it, followed by the closing screen and the menu.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "autopilot/Autopilot.h"
#include "bosses/eyeScript.h"
#include "enemies/Enemy.h"
#include "enemies/RocketController.h"
#include "enemies/ShooterBullet.h"
#include "hud/CameraShake.h"
#include "level/BossHealthBar.h"
#include "level/FinalHUDScript.h"
#include "level/MasterSpawnerController.h"
#include "level/PortalManager.h"
#include "level/SpawnPointScript.h"
#include "level/portalScript.h"
#include "platform/core/SettingsStore.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "progress/GameKeys.h"
#include "support/ShippedLevel.h"

namespace {

class Level8 : public ShippedLevel {
protected:
    void SetUp() override {
        Load("LVL8", LevelsWonBefore(8));
        director = Get<MasterSpawnerController>("MasterSpawner");
        counter = Get<PortalManager>("PortalContainer");
        ASSERT_NE(director, nullptr);
        ASSERT_NE(counter, nullptr);
    }
    ShooterBullet* Boss() { return Get<ShooterBullet>("BOSS8"); }
    // Kills every live enemy but the boss through its own death message.
    void KillSquares() {
        KillAll([](const GameObject& o) { return o.name == "BOSS8"; }, 0);
    }
    MasterSpawnerController* director = nullptr;
    PortalManager* counter = nullptr;
};

TEST_F(Level8, HoldsEveryObjectTheGameLooksUpByName) {
    ExpectObjectsLookedUpByName({"BossHealthContainer", "PauseButton", "BOSS8", "BossEye", "TargetBoss"});
    EXPECT_NE(Get<CameraShake>("Main Camera"), nullptr);
    EXPECT_FALSE(Obj("Succionador")->activeSelf());
    ASSERT_NE(Obj("Succionador")->GetComponent<portalScript>(), nullptr);
    EXPECT_EQ(counter->portal.get(), Obj("Succionador"));
    EXPECT_EQ(Get<PlayerController>("Player")->portal.get(), Obj("Succionador"));
    EXPECT_EQ(Get<FinalHUDScript>("FinalHUD")->level, 8) << "the end screen stores Kill8";
    EXPECT_EQ(Get<BossHealthBar>("BossHealthBar")->BossName, "BOSS8");
    EXPECT_NE(Get<eyeScript>("BossEye"), nullptr);
    // Its own floor and walls.
    std::set<std::string> tiles;
    for (const auto& o : scene().objects()) {
        if (o->name != "Tile" && o->name != "Brick") continue;
        if (auto* sprite = o->GetComponent<SpriteRenderer>()) tiles.insert(sprite->sprite);
    }
    EXPECT_EQ(tiles, (std::set<std::string>{"lvl8_floor_a", "lvl8_floor_b", "lvl8_wall"}));
}

TEST_F(Level8, TheBossIsTheFinalEnemyAndWaitsSwitchedOffForTheTwentiethKill) {
    ShooterBullet* boss = Boss();
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->isBoss && boss->isBoss8 && boss->Boss8final && boss->YANOQUIEROPROGRAMAR);
    ASSERT_NE(director->bossSpawner.get(), nullptr);
    EXPECT_TRUE(boss->gameObject()->IsDescendantOf(director->bossSpawner.get()));
    EXPECT_FALSE(director->bossSpawner->activeSelf());
    EXPECT_NE(boss->spike1.get(), nullptr);
    EXPECT_NE(boss->spike2.get(), nullptr);
    EXPECT_NE(boss->spike3.get(), nullptr);
    ASSERT_NE(boss->bulletPrefab.get(), nullptr);
    EXPECT_NE(boss->bulletPrefab->GetComponent<RocketController>(), nullptr) << "the eye fires a rocket";
    EXPECT_NE(boss->GetComponent<PolygonCollider2D>(), nullptr) << "the final form's death switches it off";
    // The waves bring the boss; kills alone never open the portal.
    int made = 0;
    for (GameObject* wave : Waves(*director)) {
        ASSERT_NE(wave, nullptr);
        EXPECT_FALSE(wave->activeSelf());
        for (SpawnPointScript* p : wave->GetComponentsInChildren<SpawnPointScript>(true))
            made += !p->isExplosion && p->spawneableEnemy && p->spawneableEnemy->GetComponent<Enemy>();
    }
    EXPECT_GE(made, director->flag5);
    EXPECT_GT(counter->killCounterMax, made + 1000);
    // The portal stands inside the arena above the spot the boss charges to.
    const Vec3 charge = Obj("PortalContainer")->position();
    EXPECT_GT(charge.x, 2);
    EXPECT_LT(charge.x, 66);
    EXPECT_GT(charge.y, 125);
    EXPECT_LT(charge.y, 150);
}

TEST_F(Level8, TheTwentiethKillWakesTheBossWhoseDeathClearsTheFieldAndOpensTheExit) {
    auto* pc = Get<PlayerController>("Player");
    w.Frames(1);
    pc->maxHealth = pc->health = 1000;
    while (counter->killCounter < director->flag5 && w.time().time < 240) {
        w.Frames(1);
        KillSquares();
    }
    ASSERT_EQ(counter->killCounter, director->flag5);
    w.Frames(2);
    ShooterBullet* boss = Boss();
    ASSERT_TRUE(boss->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Obj("BossHealthBar")->activeInHierarchy()) << "the boss raises its own bar";
    w.Seconds(40);  // attacks, turrets and whatever the waves still bring
    EXPECT_FALSE(Obj("Succionador")->activeSelf());
    SendMessage(boss->gameObject(), "Die", 0);
    w.Frames(2);
    for (const auto& o : scene().objects()) {
        auto* enemy = o->GetComponent<Enemy>();
        if (enemy && o->activeInHierarchy()) {
            EXPECT_TRUE(enemy->dying()) << o->name << " outlives the boss";
        }
    }
    EXPECT_FALSE(boss->IsRoutineRunning("BOSS8Coroutine"));
    w.Seconds(3.2f);
    EXPECT_TRUE(Obj("Succionador")->activeSelf());
}

// The autopilot, from a store with levels 1 to 7 won, wins level 8; the end screen's button then leads
// to the closing screen, which stays up for a few seconds before its button leads to the menu.
class Level8Pilot : public ShippedLevel {};

TEST_F(Level8Pilot, WinsItAndTheClosingScreenLeadsToTheMenu) {
    w.engine().random().Seed(4);
    Load("LVL8",
         {{"Kill1", 1}, {"Kill2", 1}, {"Kill3", 1}, {"Kill4", 1}, {"Kill5", 1}, {"Kill6", 1}, {"Kill7", 1}});
    scene().CreateObject("Autopilot")->AddComponent<Autopilot>();
    auto* pc = Get<PlayerController>("Player");
    SettingsStore& store = w.engine().settings();
    w.Frames(1);
    int frames = 1;
    while (store.GetInt(GameKeys::Kill(8)) == 0 && pc->health > 0 && frames < 30 * 300) {
        w.Frames(1);
        ++frames;
    }
    EXPECT_GT(pc->health, 0) << "died after " << frames / 30 << " s";
    ASSERT_EQ(store.GetInt(GameKeys::Kill(8)), 1);
    EXPECT_EQ(Obj("BOSS8"), nullptr) << "the boss is down";
    std::vector<std::string> scenes{scene().name()};
    int closingFrames = 0;
    for (int f = 0; f < 30 * 30 && scenes.back() != "Menu"; ++f) {
        w.Frames(1);
        if (scene().name() != scenes.back()) {
            scenes.push_back(scene().name());
            scene().CreateObject("Autopilot")->AddComponent<Autopilot>();  // as the game gives every scene
        }
        closingFrames += scene().name() == FinalHUDScript::kEndingScene;
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"LVL8", FinalHUDScript::kEndingScene, "Menu"}));
    EXPECT_GE(closingFrames, 30 * 4) << "the closing screen stays up long enough to be read";
}

}  // namespace
