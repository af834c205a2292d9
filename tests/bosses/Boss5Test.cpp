// The fifth boss: its orb routine and pauses, the healer pairs after the player walks in, the rage, the
// end of its orbs, its orbit, and the orbs the player can shoot down.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bosses/Boss5.h"
#include "bosses/Register.h"
#include "bosses/ShootableOrb.h"
#include "bosses/bossvornsscript.h"
#include "enemies/RocketController.h"
#include "enemies/ShooterBullet.h"
#include "level/PortalManager.h"
#include "level/SpawnerExplosion.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "support/EnemyTestKit.h"
#include "support/MessageProbe.h"
#include "support/PhysicsWorldFixture.h"

namespace {

// Waits are measured by adding this for each frame run, so it has to equal the game time of one
// Frames(1). The limits below allow two frames either way, about 0.07 s.
constexpr float kFrame = 1.0f / 30.0f;

// An enemy stand-in that only writes down the "Die" messages it gets.
class DieRecorder : public Component {
    SF_COMPONENT(DieRecorder, Component)
public:
    std::vector<int>* coins = nullptr;  // lives outside, so it can be read after the object is gone
    void Die(int k) {
        if (coins) coins->push_back(k);
    }
    // SendMessage finds handlers by name, so without this entry the "Die" messages would pass the
    // component by.
    static void Describe(ClassInfo<DieRecorder>& c) { c.Method("Die", &DieRecorder::Die); }
};

// The boss at (5, 138) with its orb and healer templates, a player, and the objects it talks to.
class Boss5 : public ::testing::Test {
protected:
    void SetUp() override {
        // The boss component types are registered with this world's engine before the objects are
        // built.
        RegisterBossComponents(w.engine().registry());
        player = w.Create("Player", {40, 138, 0});
        player->tag = "Player";
        bar = w.Create("BossHealthContainer")->AddComponent<MessageProbe>();
        // The boss makes its orbs and healers as copies of these templates. The copies carry the
        // "(Clone)" suffix, which is how the tests count them without counting the templates.
        orbTpl = MakeTemplate(w.engine(), "Orb");
        orbTpl->AddComponent<RocketController>();
        healerTpl = MakeTemplate(w.engine(), "Healer");
        GameObject* o = w.Create("BOSS5", {5, 138, 0});
        o->tag = "Enemy";
        o->AddComponent<SpriteRenderer>();
        // The fields are filled in before any frame runs, so a test can still change health or the
        // seed before the boss starts up.
        boss = o->AddComponent<ShooterBullet>();
        boss->health = 1200;
        boss->healthMax = 1200;
        boss->isBoss = true;
        boss->isBoss5 = true;
        boss->rocketVorn = orbTpl;
        boss->spawnHealer = healerTpl;
        boss->startAimInt = 1 << 30;
    }
    int Orbs() { return CountLive(w.scene(), "Orb(Clone)"); }
    // Game seconds until the orb count grows, stepping frame by frame (at most `limit` seconds).
    float UntilNextOrb(float limit = 40) {
        const int before = Orbs();
        float t = 0;
        while (Orbs() == before && t < limit) {
            w.Frames(1);
            t += kFrame;
        }
        return t;
    }

    PhysicsTestWorld w;
    GameObject* player = nullptr;
    MessageProbe* bar = nullptr;
    GameObject* orbTpl = nullptr;
    GameObject* healerTpl = nullptr;
    ShooterBullet* boss = nullptr;
};

TEST_F(Boss5, RaisesItsBarWithItsHealthAsAWholeNumber) {
    boss->health = 1234.7f;
    w.Frames(1);
    // Comparing the whole log also proves that the bar is raised just once. The health 1234.7 is
    // cut to 1234, not rounded up.
    EXPECT_EQ(bar->log, std::vector<std::string>{"ActiveBar 1234"});
    EXPECT_TRUE(boss->IsRoutineRunning("Boss5Coroutine"));
}

// The first pause is drawn before the player walks in, so an early activation does not bring the first
// orb sooner; later pauses are the short ones.
class Boss5Seeds : public Boss5, public ::testing::WithParamInterface<int> {};

TEST_P(Boss5Seeds, FirstOrbAfterTheLongPauseEvenWhenWokenAtOnceThenShortPauses) {
    w.engine().random().Seed(GetParam());
    // The routine starts in this frame and draws its first pause with the lag still at 14. Sending
    // the message before it would shorten that pause.
    w.Frames(1);
    SendMessage(boss->gameObject(), "ActiveBOSS5");
    EXPECT_EQ(boss->BOSS5LAG, 0);
    const float first = UntilNextOrb();
    // The bounds are the lag of 14 plus one to two times the attack speed of 3.6: 14 + 3.6 = 17.6
    // and 14 + 7.2 = 21.2. With the lag at 0, the later pauses keep just the 3.6 to 7.2.
    EXPECT_GE(first, 17.6f - 2 * kFrame);
    EXPECT_LE(first, 21.2f + 2 * kFrame);
    for (int i = 0; i < 3; ++i) {
        const float gap = UntilNextOrb();
        EXPECT_GE(gap, 3.6f - 2 * kFrame);
        EXPECT_LE(gap, 7.2f + 2 * kFrame);
    }
}

TEST_P(Boss5Seeds, AngryBeforeTheActivationPausesFifteenPointSixToSeventeenPointTwo) {
    w.engine().random().Seed(GetParam());
    w.Frames(1);
    SendMessage(boss->gameObject(), "AngryBoss5");
    EXPECT_FLOAT_EQ(boss->boss5AtackSpeed, 1.6f);
    UntilNextOrb();  // the pause drawn at the start
    for (int i = 0; i < 2; ++i) {
        const float gap = UntilNextOrb();
        // The rage lowers the speed to 1.6 but leaves the lag of 14 in place, which gives 14 + 1.6
        // = 15.6 up to 14 + 3.2 = 17.2.
        EXPECT_GE(gap, 15.6f - 2 * kFrame);
        EXPECT_LE(gap, 17.2f + 2 * kFrame);
    }
}

TEST_P(Boss5Seeds, WokenAndAngryPausesOnePointSixToThreePointTwo) {
    w.engine().random().Seed(GetParam());
    w.Frames(1);
    SendMessage(boss->gameObject(), "ActiveBOSS5");
    SendMessage(boss->gameObject(), "AngryBoss5");
    // The first wait was drawn before either message arrived, so its length is not checked.
    UntilNextOrb();
    for (int i = 0; i < 4; ++i) {
        const float gap = UntilNextOrb();
        EXPECT_GE(gap, 1.6f - 2 * kFrame);
        EXPECT_LE(gap, 3.2f + 2 * kFrame);
    }
}

// Pauses are random, so each of the three tests above runs once per seed. Fixed seeds make a
// failure repeatable.
INSTANTIATE_TEST_SUITE_P(Seeds, Boss5Seeds, ::testing::Values(1, 2, 3, 4, 5));

TEST_F(Boss5, AnOrbLeavesTheBossBouncingPurpleAndKnowsItsShooterAPhysicsStepLater) {
    w.Frames(1);
    SendMessage(boss->gameObject(), "ActiveBOSS5");
    UntilNextOrb();
    std::vector<GameObject*> orbs = FindLive(w.scene(), "Orb(Clone)");
    // A fatal check, because the next line reads the first element.
    ASSERT_EQ(orbs.size(), 1u);
    auto* rocket = orbs[0]->GetComponent<RocketController>();
    EXPECT_EQ(rocket->damage, 40);
    EXPECT_EQ(rocket->animationName, "VornBouncePurple");
    EXPECT_GE(rocket->speed, 10);
    EXPECT_LE(rocket->speed, 19);
    EXPECT_EQ(rocket->speed, std::floor(rocket->speed)) << "a whole number";
    EXPECT_NEAR(orbs[0]->position().x, 5, 1e-3f);
    EXPECT_NEAR(orbs[0]->position().y, 138, 1e-3f);
    // The shooter comes with the next physics step at the latest.
    for (int i = 0; i < 3 && !rocket->shooter; ++i) w.Frames(1);
    EXPECT_EQ(rocket->shooter.get(), boss->gameObject());
}

TEST_F(Boss5, TheOrbsStopWhenItsDeathBegins) {
    w.Frames(1);
    SendMessage(boss->gameObject(), "ActiveBOSS5");
    SendMessage(boss->gameObject(), "CancelarCuetes");
    EXPECT_FALSE(boss->IsRoutineRunning("Boss5Coroutine"));
    // Longer than the longest first pause of 21.2 s, so an orb that was still due would have
    // appeared.
    w.Seconds(30);
    EXPECT_EQ(Orbs(), 0);
}

TEST_F(Boss5, HealersComeInPairsSevenSecondsAfterThePlayerWalksInThenEveryTwentySevenToThirtySix) {
    w.engine().random().Seed(3);
    w.Frames(1);
    SendMessage(boss->gameObject(), "ActiveBOSS5");
    // The two waits bracket the 7 s mark, at 6.9 s and 7.1 s, which tests both that the pair is
    // not early and that it is not late.
    w.Seconds(7 - 0.1f);
    EXPECT_EQ(CountLive(w.scene(), "Healer(Clone)"), 0);
    w.Seconds(0.2f);
    std::vector<GameObject*> pair = FindLive(w.scene(), "Healer(Clone)");
    ASSERT_EQ(pair.size(), 2u);
    // Relative to the boss at y 138, one healer comes 6 units above and the other 12 below.
    EXPECT_FLOAT_EQ(pair[0]->position().y, 144);
    EXPECT_FLOAT_EQ(pair[1]->position().y, 126);
    for (GameObject* h : pair) {
        EXPECT_GE(h->position().x, 5 + 15.0f);
        EXPECT_LE(h->position().x, 5 + 54.0f);
        // The boss stands at a whole x of 5, so a whole position means a whole offset, here from
        // 15 to 54.
        EXPECT_EQ(h->position().x, std::floor(h->position().x)) << "a whole-number offset";
    }
    float t = 0;
    while (CountLive(w.scene(), "Healer(Clone)") == 2 && t < 60) {
        w.Frames(1);
        t += kFrame;
    }
    EXPECT_EQ(CountLive(w.scene(), "Healer(Clone)"), 4);
    EXPECT_GE(t, 27 - 2 * kFrame);
    EXPECT_LE(t, 36 + 2 * kFrame);
}

TEST_F(Boss5, NoHealersUntilThePlayerWalksIn) {
    w.Frames(1);
    w.Seconds(60);
    EXPECT_EQ(CountLive(w.scene(), "Healer(Clone)"), 0);
    // The lag is untouched by a minute of waiting: only the activation brings it down to 0.
    EXPECT_EQ(boss->BOSS5LAG, 14);
}

// Half health through real hits: the rage reaches the boss, its dust and its orbit (by the orbit's class
// and field names), and the explosion spawner's pace.
TEST_F(Boss5, HalfHealthEnragesTheBossItsDustItsOrbitAndTheExplosions) {
    // The boss is given no reference to the dust, the orbit or the spawner, so their object names
    // must match what the rage looks for.
    auto* dust = w.Create("Boss5DustEffect")->AddComponent<ParticleSystem>();
    dust->startSpeed = 3;
    auto* orbit = w.Create("8VornsOrbit", {5, 138, 0})->AddComponent<bossvornsscript>();
    auto* explosions = w.Create("ExplosionSpawner")->AddComponent<SpawnerExplosion>();
    explosions->SpawnSpeed = 4;
    w.Frames(1);
    // 1200 - 600 leaves exactly half, which is not enough. The next hit leaves 599 and sets the
    // rage off.
    SendMessage(boss->gameObject(), "GetDamage", 600.0f);  // exactly half: not yet
    EXPECT_FLOAT_EQ(boss->boss5AtackSpeed, 3.6f);
    SendMessage(boss->gameObject(), "GetDamage", 1.0f);
    EXPECT_FLOAT_EQ(boss->boss5AtackSpeed, 1.6f);
    EXPECT_FLOAT_EQ(dust->startSpeed, 20);
    EXPECT_FLOAT_EQ(orbit->rotateSpeed, 12);
    EXPECT_FLOAT_EQ(explosions->SpawnSpeed, 2);
    SendMessage(boss->gameObject(), "GetDamage", 1.0f);
    EXPECT_FLOAT_EQ(orbit->rotateSpeed, 12) << "once only";
}

// ---- The orbit ---------------------------------------------------------------------------------

class Orbit : public Boss5 {
protected:
    void SetUp() override {
        // The base set-up comes first, because it creates the boss that the next line adds to.
        Boss5::SetUp();
        boss->gameObject()->AddComponent<Animator>();
        orbitObj = w.Create("8VornsOrbit", {5, 138, 0});
        orbit = orbitObj->AddComponent<bossvornsscript>();
        orbit->deathPosition = {20, 140, 0};
        // The eight slots are separate fields, so their addresses are gathered here to let one
        // loop fill them in order.
        Ref<GameObject>* slots[] = {&orbit->vo1, &orbit->vo2, &orbit->vo3, &orbit->vo4,
                                    &orbit->vo5, &orbit->vo6, &orbit->vo7, &orbit->vo8};
        for (int i = 0; i < 8; ++i) {
            GameObject* v = w.Create("V" + std::to_string(i + 1), {3, 0, 0}, orbitObj);
            v->AddComponent<SpriteRenderer>();
            v->AddComponent<Animator>();
            v->AddComponent<TrailRenderer>()->time = 0.3f;
            *slots[i] = v;
            vorns.push_back(v);
        }
        portal = w.Create("Succionador");
        // Closed at the start, so that finding it active later can only mean that it was opened.
        portal->SetActive(false);
        counter = w.Create("PortalContainer")->AddComponent<PortalManager>();
        counter->portal = portal;
        GameObject* m = w.Create("Minion", {30, 140, 0});
        m->tag = "Enemy";
        minion = m->AddComponent<DieRecorder>();
        minion->coins = &minionCoins;
    }
    GameObject* orbitObj = nullptr;
    bossvornsscript* orbit = nullptr;
    std::vector<GameObject*> vorns;
    GameObject* portal = nullptr;
    PortalManager* counter = nullptr;
    DieRecorder* minion = nullptr;
    std::vector<int> minionCoins;
};

TEST_F(Orbit, TurnsByItsSpeedEachFrameWhileTheBossLives) {
    w.Frames(1);
    EXPECT_EQ(orbit->boss(), boss->gameObject());
    const float before = orbitObj->rotation();
    w.Frames(10);
    // Ten frames at 4 degrees each. The turn goes by frames, not by elapsed time.
    EXPECT_NEAR(orbitObj->rotation() - before, 40, 1e-3f);
    EXPECT_TRUE(minionCoins.empty());
}

TEST_F(Orbit, WhileTheBossDiesItSpinsFadesAndClearsTheField) {
    w.Frames(1);
    // Both are needed to look like a real death: the health at zero and the "Die" message that
    // starts the death sequence.
    boss->health = 0;
    SendMessage(boss->gameObject(), "Die", 5);  // its death sequence shakes it along x by one unit
    const float before = orbitObj->rotation();
    w.Frames(1);
    Vec3 at = boss->gameObject()->position();
    EXPECT_NEAR(at.x, 20, 1.01f);
    EXPECT_FLOAT_EQ(at.y, 140) << "put in the middle of its arena";
    EXPECT_FALSE(boss->gameObject()->GetComponent<Animator>()->enabled());
    // Moved away on purpose: if the orbit placed the boss on every dying frame, it would be back
    // near (20, 140) after the next nine.
    boss->gameObject()->SetPosition({7, 7, 0});
    w.Frames(9);
    at = boss->gameObject()->position();
    EXPECT_NEAR(at.x, 7, 1.01f);
    EXPECT_FLOAT_EQ(at.y, 7) << "moved only on the first dying frame";
    // Ten dying frames at 13 degrees each, against 4 while the boss lives.
    EXPECT_NEAR(orbitObj->rotation() - before, 130, 1e-3f);
    for (GameObject* v : vorns) {
        // Ten fading steps take the alpha from 1 to 0.92, and the trail below from 0.3 to 0.28.
        EXPECT_NEAR(v->GetComponent<SpriteRenderer>()->color.a, 1 - 10 * 0.008f, 1e-4f);
        EXPECT_NEAR(v->GetComponent<TrailRenderer>()->time, 0.3f - 10 * 0.002f, 1e-4f);
        EXPECT_FALSE(v->GetComponent<Animator>()->enabled());
    }
    // The enemy gets one "Die" with the value 2 on each of the ten dying frames.
    EXPECT_EQ(minionCoins, std::vector<int>(10, 2));
    EXPECT_FALSE(minion->gameObject()->destroyPending())
        << "while the boss dies the enemies are told, not removed";
}

TEST_F(Orbit, OnceTheBossIsGoneThePortalOpensEightSecondsLaterAndNoEnemyStays) {
    w.Frames(1);
    // Removing the object directly skips the death sequence, so the orbit has to react to the boss
    // being gone, not to its health.
    w.scene().Destroy(boss->gameObject());
    w.Frames(2);
    EXPECT_FALSE(minionCoins.empty());
    w.Frames(1);
    EXPECT_EQ(CountLive(w.scene(), "Minion"), 0);
    // With the three frames already run this reaches about 7.9 s, just short of the opening. The
    // next 0.3 s carry it past 8.
    w.Seconds(8 - 0.2f);
    EXPECT_FALSE(portal->activeSelf());
    w.Seconds(0.3f);
    EXPECT_TRUE(portal->activeSelf());
    // Whatever comes later is cleared too.
    GameObject* late = w.Create("Late");
    late->tag = "Enemy";
    w.Frames(2);
    EXPECT_EQ(CountLive(w.scene(), "Late"), 0);
}

// ---- Shooting an orb down ------------------------------------------------------------------------

TEST_F(Boss5, AHitOnAnOrbsTargetSetsTheOrbOff) {
    GameObject* orb = w.Create("Orb", {10, 138, 0});
    orb->tag = "Rocket";
    orb->AddComponent<SpriteRenderer>();
    auto* rocket = orb->AddComponent<RocketController>();
    GameObject* hitbox = w.Create("Hitbox", {}, orb);
    hitbox->tag = "Diana";
    // The hit lands on the child, while the rocket that must explode sits on its parent.
    hitbox->AddComponent<ShootableOrb>();
    w.Frames(1);
    ASSERT_FALSE(rocket->exploded());
    SendMessage(hitbox, "GetDamage", 30.0f);
    EXPECT_TRUE(rocket->exploded());

    GameObject* other = w.Create("Orb2", {12, 138, 0});
    other->AddComponent<SpriteRenderer>();
    auto* second = other->AddComponent<RocketController>();
    GameObject* target = w.Create("Hitbox", {}, other);
    // This orb and its hitbox have no tags, so the explosion cannot depend on "Rocket" or "Diana".
    // It also checks that a critical hit works like a plain one.
    target->AddComponent<ShootableOrb>();
    w.Frames(1);
    SendMessage(target, "GetCritic", 60.0f);
    EXPECT_TRUE(second->exploded());
}

}  // namespace
