// The shipped level 7 (scene "LVL7"): what it holds under the names the game looks up, the seventh boss
// waiting switched off until the 24th kill, the kill counts of its waves, the way out through the boss's
// fall, and the autopilot winning it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "autopilot/Autopilot.h"
#include "bosses/BallsContainerScript.h"
#include "bosses/Boss7ContainerScript.h"
#include "enemies/Enemy.h"
#include "enemies/RocketController.h"
#include "enemies/ShooterBullet.h"
#include "level/BossHealthBar.h"
#include "level/EffectLifetime.h"
#include "level/FinalHUDScript.h"
#include "level/MasterSpawnerController.h"
#include "level/PortalManager.h"
#include "level/SpawnPointScript.h"
#include "platform/core/SettingsStore.h"
#include "platform/render/ParticleSystem.h"
#include "player/PlayerController.h"
#include "progress/GameKeys.h"
#include "support/ShippedLevel.h"

namespace {

const char* const kOrbNames[4] = {"FIRE", "WATER", "EARTH", "WIND"};

class Level7 : public ShippedLevel {
protected:
    void SetUp() override {
        Load("LVL7", LevelsWonBefore(7));  // every ability
        director = Get<MasterSpawnerController>("MasterSpawner");
        counter = Get<PortalManager>("PortalContainer");
        ASSERT_NE(director, nullptr);
        ASSERT_NE(counter, nullptr);
        waves = Waves(*director);
        container = Obj("Boss7Container");
        ASSERT_NE(container, nullptr);
        boss = container->GetComponent<Boss7ContainerScript>();
        ASSERT_NE(boss, nullptr);
    }
    // Every square and fighter on the field dies as soon as it appears; the boss's orbs are left alone.
    void KillTheField() {
        KillAll([](const GameObject& o) { return o.GetComponent<Enemy>()->isBoss7; }, 0);
    }
    MasterSpawnerController* director = nullptr;
    PortalManager* counter = nullptr;
    std::vector<GameObject*> waves;
    GameObject* container = nullptr;
    Boss7ContainerScript* boss = nullptr;
};

TEST_F(Level7, HoldsEveryObjectTheGameLooksUpByNameAndTheBossSwitchedOff) {
    ExpectObjectsLookedUpByName({"BossHealthContainer", "PauseButton"});
    EXPECT_EQ(Get<PlayerController>("Player")->portal.get(), Obj("Succionador"));
    EXPECT_FALSE(Obj("Succionador")->activeSelf());
    EXPECT_EQ(counter->portal.get(), Obj("Succionador"));
    EXPECT_EQ(Get<FinalHUDScript>("FinalHUD")->level, 7);

    auto* bar = Get<BossHealthBar>("BossHealthBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->BossName, "Boss7Container");
    EXPECT_TRUE(bar->isLVL7) << "the bar reads the container's shared health";

    // The boss waits in the boss group, which only the wave director switches on.
    ASSERT_NE(director->bossSpawner.get(), nullptr);
    EXPECT_FALSE(director->bossSpawner->activeSelf());
    EXPECT_TRUE(container->IsDescendantOf(director->bossSpawner.get()));
    EXPECT_FALSE(container->activeInHierarchy());
    EXPECT_EQ(boss->player.get(), Obj("Player"));
    ASSERT_NE(boss->windEffect.get(), nullptr);
    EXPECT_FALSE(boss->windEffect->IsDescendantOf(container))
        << "the wind stands apart from the spinning boss";
    EXPECT_NE(boss->windEffect->GetComponentInChildren<ParticleSystem>(true), nullptr);
    const Ref<GameObject>* orbs[4] = {&boss->FIRE, &boss->WATER, &boss->EARTH, &boss->WIND};
    const Ref<GameObject>* balls[4] = {&boss->fireball, &boss->waterball, &boss->earthball, &boss->windball};
    std::set<const GameObject*> ballTemplates;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kOrbNames[i]);
        GameObject* orb = orbs[i]->get();
        ASSERT_NE(orb, nullptr);
        EXPECT_EQ(orb->name, kOrbNames[i]);
        EXPECT_EQ(orb->parent(), container);
        EXPECT_EQ(orb->tag, "Enemy");
        auto* enemy = orb->GetComponent<ShooterBullet>();
        ASSERT_NE(enemy, nullptr);
        EXPECT_TRUE(enemy->isBoss7);
        EXPECT_GT(enemy->health, 4000) << "an orb never falls before the shared health";
        ASSERT_NE(balls[i]->get(), nullptr);
        EXPECT_NE(balls[i]->get()->GetComponent<RocketController>(), nullptr);
        ballTemplates.insert(balls[i]->get());
    }
    EXPECT_EQ(ballTemplates.size(), 4u) << "each element its own ball";
    ASSERT_NE(boss->ballContainer.get(), nullptr);
    auto* column = boss->ballContainer->GetComponentInChildren<BallsContainerScript>(true);
    ASSERT_NE(column, nullptr);
    EXPECT_GT(column->Ydistance, 0);
    // A column is cleared away only after it has filled and swept the arena.
    auto* lifetime = boss->ballContainer->GetComponent<EffectLifetime>();
    ASSERT_NE(lifetime, nullptr);
    const float filled = BallsContainerScript::kBalls * column->waitTime / 1.55f;
    EXPECT_GT(lifetime->seconds, filled + BallsContainerScript::kSweepSteps * 0.02f + 0.5f);
    ASSERT_NE(boss->waterExplosion.get(), nullptr);
    auto* splash = boss->waterExplosion->GetComponent<SpawnPointScript>();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isExplosion);
    EXPECT_TRUE(splash->isWater);
    ASSERT_NE(boss->AxePrefab.get(), nullptr);
    EXPECT_NE(boss->AxePrefab->GetComponent<Enemy>(), nullptr);
}

TEST_F(Level7, ThePlayerStandsInAClosedArenaWithThisLevelsLook) {
    EXPECT_TRUE(OpenDirections(Obj("Player")->position().xy()).empty());
    EXPECT_EQ(ArenaTiles(), (std::set<std::string>{"lvl7_floor_a", "lvl7_floor_b", "lvl7_wall"}));
}

// Kills alone never open this level's portal; the waves reach the boss's count and each early wave's
// threshold is reachable from the waves before it.
TEST_F(Level7, TheKillCountsBringTheBossAndNeverOpenThePortalAlone) {
    const int flags[] = {director->flag1, director->flag2, director->flag3, director->flag4};
    int made = 0;
    for (size_t i = 0; i < waves.size(); ++i) {
        SCOPED_TRACE("wave " + std::to_string(i + 1));
        ASSERT_NE(waves[i], nullptr);
        EXPECT_FALSE(waves[i]->activeSelf());
        for (SpawnPointScript* p : waves[i]->GetComponentsInChildren<SpawnPointScript>(true)) {
            EXPECT_TRUE(p->bornActive);
            EXPECT_NE(p->spawneableEnemy.get(), nullptr);
        }
        made += CountingPointsIn(waves[i]);
        if (i + 1 < waves.size()) {
            EXPECT_LE(flags[i], made);
            if (i > 0) {
                EXPECT_GT(flags[i], flags[i - 1]);
            }
        }
    }
    EXPECT_GT(director->flag5, director->flag4);
    EXPECT_LE(director->flag5, made) << "the waves bring the boss";
    EXPECT_GT(counter->killCounterMax, made + 100) << "kills alone never open the portal";
}

// Through the waves to the boss, whose arrival raises its bar; its fall (here by hits on two orbs) opens
// the portal after the counter's delay, and only then.
TEST_F(Level7, TheTwentyFourthKillBringsTheBossWhoseFallOpensThePortal) {
    GameObject* portal = Obj("Succionador");
    auto* pc = Get<PlayerController>("Player");
    w.Frames(1);
    pc->maxHealth = pc->health = 1000;
    for (int frame = 0; frame < 30 * 240 && !container->activeInHierarchy(); ++frame) {
        w.Frames(1);
        KillTheField();
    }
    ASSERT_TRUE(container->activeInHierarchy());
    EXPECT_EQ(counter->killCounter, director->flag5);
    w.Frames(2);
    auto* bar = Get<BossHealthBar>("BossHealthBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->gameObject()->activeInHierarchy());
    EXPECT_EQ(bar->boss.get(), container);
    EXPECT_EQ(boss->health, 4000);

    // The fight goes on for a while: the orbs stay, the portal stays shut.
    for (int frame = 0; frame < 30 * 20; ++frame) {
        w.Frames(1);
        KillTheField();
        pc->health = 1000;
        ASSERT_FALSE(portal->activeSelf());
    }
    for (const char* orb : kOrbNames) {
        ASSERT_NE(Obj(orb), nullptr) << orb;
        // Their bodies are turned back upright every step, whatever the container's spin.
        EXPECT_NEAR(Obj(orb)->rotation(), -1, 3) << orb;
    }
    auto* fire = boss->FIRE->GetComponent<Enemy>();
    auto* water = boss->WATER->GetComponent<Enemy>();
    fire->GetDamage(2500);
    EXPECT_FALSE(boss->fallen());
    water->GetCritic(1500);
    EXPECT_TRUE(boss->fallen());
    EXPECT_GE(counter->killCounter, counter->killCounterMax);
    w.Frames(1);
    for (const char* orb : kOrbNames) EXPECT_EQ(Obj(orb), nullptr) << orb << " fell with the boss";
    EXPECT_EQ(Obj("BossHealthContainer"), nullptr);
    EXPECT_FALSE(portal->activeSelf());
    w.Frames(counter->timer * 30 + 3);
    EXPECT_TRUE(portal->activeSelf());
    EXPECT_EQ(w.engine().settings().GetInt(GameKeys::Kill(7)), 0) << "won only once the player leaves";
}

// The built-in autopilot, from a store in which levels 1 to 6 are won (so it has every ability), wins the
// level on a fixed seed, leaving "Kill7" stored.
class Level7Autopilot : public ShippedLevel {};

TEST_F(Level7Autopilot, WinsFromAStoreWithTheEarlierLevelsWon) {
    w.engine().random().Seed(1);
    Load("LVL7", LevelsWonBefore(7));  // every ability
    scene().CreateObject("Autopilot")->AddComponent<Autopilot>();
    auto* pc = Get<PlayerController>("Player");
    w.Frames(1);
    int frames = 1;
    SettingsStore& store = w.engine().settings();
    bool bossCame = false;
    while (store.GetInt(GameKeys::Kill(7)) == 0 && pc->health > 0 && frames < 30 * 420) {
        w.Frames(1);
        ++frames;
        bossCame = bossCame || (Obj("Boss7Container") && Obj("Boss7Container")->activeInHierarchy());
    }
    EXPECT_TRUE(bossCame);
    EXPECT_GT(pc->health, 0) << "died after " << frames / 30 << " s";
    EXPECT_EQ(store.GetInt(GameKeys::Kill(7)), 1);
    EXPECT_GE(frames, 30 * 100);
}

}  // namespace
