/*
 * Checks an armed enemy from its first aim to its shot, along with the table that supplies boss
 * routines, messages and hooks by name. A frame counter drives the gun: at startAimInt the aim
 * begins, then five stages of aimSpeed frames each follow, and the shot is fired after the last.
 * Tests set these fields before the first frame and then choose frame counts that end just before
 * or after a step. The bodies put into the table write to one shared list of calls, which is
 * cleared whenever a test fills the table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bosses/Register.h"
#include "enemies/EnemyBullet.h"
#include "enemies/FighterKinds.h"
#include "enemies/RocketController.h"
#include "enemies/ShooterBullet.h"
#include "enemies/shotgun3Script.h"
#include "enemies/shotgun5Script.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EnemyTestKit.h"
#include "support/PhysicsWorldFixture.h"

namespace {

// Test bodies for the table; what they did is written here.
std::vector<std::string> gCalls;

Routine TestBoss8Routine(ShooterBullet& self) {
    gCalls.push_back("routine start " + self.gameObject()->name);
    // The wait splits the body in two, so a test can tell a routine that was started from one that
    // was also allowed to finish.
    co_await Wait(1);
    gCalls.push_back("routine after 1 s");
}

void TestCancelarFinal(ShooterBullet&) {
    gCalls.push_back("CancelarFinal");
}

// Puts bodies into the engine's table for one test.
class TableEntries {
public:
    explicit TableEntries(Engine& engine) {
        RegisterBossComponents(engine.registry());
        FighterKinds& parts = FighterKinds::Of(engine);
        parts.AddRoutine("BOSS8Coroutine", &TestBoss8Routine);
        // Registers the name with a null body, so a lookup finds the entry but has nothing to run.
        parts.AddRoutine("BOSS7Coroutine", nullptr);  // a name left without a body
        parts.AddMessage("CancelarFinal", &TestCancelarFinal);
        // Without this, calls noted by an earlier test in the same process would show up in the
        // next one.
        gCalls.clear();
    }
};

// A kind of the second boss's gunners that writes down its bursts and aim stages.
class BurstRecorder : public FighterKind {
public:
    std::string_view name() const override { return "test-burst"; }
    // Armed is tested before its result is used, so an enemy for which it gives null is turned
    // down rather than read.
    bool Has(const Enemy& enemy) const override { return Armed(enemy) && Armed(enemy)->isBoss2; }
    void BurstEnd(ShooterBullet& s) override { gCalls.push_back("burst " + std::to_string(s.boss2Cont)); }
    void AimStage(ShooterBullet&, int stage) override { gCalls.push_back("stage " + std::to_string(stage)); }
};

// A gunman with a pivot, gun, muzzle and aim line, facing a player with nothing in between.
class Gunman : public ::testing::Test {
protected:
    void SetUp() override {
        player = w.Ball("Player", {10, 0});
        player->tag = "Player";
        GameObject* o = w.Create("Gunman", {0, 0, 0});
        // The parts form a chain of enemy, pivot, gun and muzzle, so turning the pivot carries the
        // muzzle round with it. The aim line hangs on the enemy directly.
        o->tag = "Enemy";
        o->AddComponent<SpriteRenderer>();
        pivot = w.Create("Pivot", {}, o);
        gun = w.Create("Gun", {}, pivot);
        muzzle = w.Create("Muzzle", {1, 0, 0}, gun);
        line = w.Create("AimLine", {}, o);
        lineSprite = line->AddComponent<SpriteRenderer>();
        gunman = o->AddComponent<ShooterBullet>();
        gunman->health = 50;
        gunman->pistolContainer = pivot;
        gunman->pistol = gun;
        gunman->firePoint = muzzle;
        gunman->aimLine = line;
        // Shots carry the square of this value, so 3 gives 9, which cannot be mistaken for the
        // plain value or its double.
        gunman->damage = 3;
        gunman->line1 = "l1";
        gunman->line2 = "l2";
        gunman->line3 = "l3";
        gunman->line4 = "l4";
        gunman->line5 = "l5";
        shotTpl = MakeTemplate(w.engine(), "Shot");
    }
    int Shots() { return CountLive(w.scene(), "Shot(Clone)"); }

    PhysicsTestWorld w;
    GameObject* player = nullptr;
    GameObject* pivot = nullptr;
    GameObject* gun = nullptr;
    GameObject* muzzle = nullptr;
    GameObject* line = nullptr;
    SpriteRenderer* lineSprite = nullptr;
    ShooterBullet* gunman = nullptr;
    GameObject* shotTpl = nullptr;
};

TEST_F(Gunman, RoutinesAndMessagesByNameReachTheRegisteredBodies) {
    TableEntries entries(w.engine());
    gunman->isBoss8 = true;
    w.Frames(1);
    // The routine is started by the boss flag alone in the first frame, and its first part has run
    // by the end of that frame.
    ASSERT_EQ(gCalls, std::vector<std::string>{"routine start Gunman"});
    EXPECT_TRUE(gunman->IsRoutineRunning("BOSS8Coroutine"));
    SendMessage(gunman->gameObject(), "CancelarFinal");
    w.Seconds(1.1f);
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"routine start Gunman", "CancelarFinal", "routine after 1 s"}));
}

TEST_F(Gunman, StoppingAForwardedRoutineByNameStopsItsBody) {
    TableEntries entries(w.engine());
    gunman->isBoss8 = true;
    w.Frames(1);
    // Stopping by name must end the registered body and not just the forwarding entry. If the body
    // lived on, its second line would appear within the 1.5 s that follow.
    gunman->StopRoutine("BOSS8Coroutine");
    w.Seconds(1.5f);
    EXPECT_EQ(gCalls, std::vector<std::string>{"routine start Gunman"});
}

TEST_F(Gunman, ARoutineNameWithoutBodyStartsNothing) {
    TableEntries entries(w.engine());
    LogCapture capture;
    gunman->isBoss7 = true;
    w.Frames(2);
    EXPECT_FALSE(gunman->IsRoutineRunning("BOSS7Coroutine"));
    // The start reports failure through an empty result, and the running check agrees, so a name
    // without a body is never taken for a running routine.
    EXPECT_FALSE(gunman->StartRoutine("BOSS7Coroutine"));
}

TEST_F(Gunman, KindHooksRunOnlyForTheEnemiesTheyApplyTo) {
    TableEntries entries(w.engine());
    FighterKinds::Of(w.engine()).Add(std::make_unique<BurstRecorder>());
    gunman->bulletPrefab = shotTpl;
    gunman->startAimInt = 5;
    gunman->aimSpeed = 3;
    gunman->machinegunCont = 1;
    gunman->machinegunCant = 2;
    gunman->isBoss2 = true;
    // Aiming begins at frame 5 and five stages of 3 frames take 15 more, which puts the first shot
    // at frame 20 and the second at 22. One spare frame follows.
    w.Frames(5 + 15 + 3);  // one aim, the first shot, then the second 2 frames later
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"stage 1", "stage 2", "stage 3", "stage 4", "stage 5", "burst 1"}));
    EXPECT_EQ(Shots(), 2);
    // The burst counter is back at its starting value, ready for the next burst.
    EXPECT_EQ(gunman->machinegunCont, 1);
    EXPECT_FALSE(gunman->aimAllways);
}

TEST_F(Gunman, ZeroAimSpeedFiresInTheFrameAimingStartsWithTheLineHiddenAgain) {
    gunman->bulletPrefab = shotTpl;
    gunman->startAimInt = 4;
    gunman->aimSpeed = 0;
    // With aimSpeed 0 the five stages take no time, so the shot falls on frame startAimInt itself:
    // nothing after 3 frames, one shot after the fourth.
    w.Frames(3);
    EXPECT_EQ(Shots(), 0);
    w.Frames(1);
    EXPECT_EQ(Shots(), 1);
    EXPECT_FALSE(lineSprite->enabled());
    // After a single shot the counter restarts from a varying value, so the test checks its range
    // rather than one number.
    EXPECT_GE(gunman->cont, -30);
    EXPECT_LE(gunman->cont, 9);
}

TEST_F(Gunman, ABurstWithAimSpeedOneFiresOnceAndNeverAgain) {
    gunman->bulletPrefab = shotTpl;
    gunman->startAimInt = 3;
    gunman->aimSpeed = 1;
    gunman->machinegunCont = 1;
    gunman->machinegunCant = 3;
    // The shot is due after 3 + 5 * 1 = 8 frames. The following 200 frames would leave room for
    // the rest of the burst and for further aims if the counter ever returned.
    w.Frames(3 + 5);
    EXPECT_EQ(Shots(), 1);
    w.Frames(200);
    EXPECT_EQ(Shots(), 1) << "the counter is set past the firing value";
}

TEST_F(Gunman, ADeadGunmanNeverFiresAndHidesItsAimLine) {
    gunman->bulletPrefab = shotTpl;
    gunman->startAimInt = 2;
    gunman->aimSpeed = 3;
    w.Frames(3);
    EXPECT_TRUE(lineSprite->enabled());
    // Health is set directly, without a hit or a death, so the object stays in the scene and keeps
    // updating. The shot would have been due at frame 2 + 15 = 17, well within the 60 frames that
    // follow.
    gunman->health = 0;
    w.Frames(60);
    EXPECT_EQ(Shots(), 0);
    EXPECT_FALSE(lineSprite->enabled());
}

TEST_F(Gunman, AWallHoldsTheCounterBeforeAimingButNotOnceAimingHasBegun) {
    // The wall stands halfway between the gunman at x = 0 and the player at x = 10, tall enough to
    // block the line of sight.
    GameObject* wall = w.Block("Wall", {5, 0}, {1, 20});
    wall->tag = "Wall";
    gunman->startAimInt = 10;
    gunman->aimSpeed = 5;
    w.Frames(30);
    EXPECT_TRUE(gunman->wallDetected);
    EXPECT_LE(gunman->cont, 1) << "held before aiming";
    wall->GetComponent<Collider2D>()->SetEnabled(false);
    // Twelve clear frames carry the counter past 10, where aiming begins, but not near 10 + 5 * 5
    // = 35, where the shot would reset it and spoil the comparison below.
    w.Frames(12);
    EXPECT_FALSE(gunman->wallDetected);
    const int aimingFrom = gunman->cont;
    EXPECT_GE(aimingFrom, gunman->startAimInt);
    wall->GetComponent<Collider2D>()->SetEnabled(true);
    w.Frames(3);
    EXPECT_TRUE(gunman->wallDetected);
    EXPECT_EQ(gunman->cont, aimingFrom + 3) << "aiming goes on behind a wall";
}

TEST_F(Gunman, StuckItTurnsByTheCycleOfThreeWhileThePlayerIsFar) {
    player->SetPosition({40, 0, 0});
    gunman->isMelee = true;  // melee walkers use the rule; this one stands still
    gunman->isSpear = true;  // no chase of its own
    gunman->canFlip = false;
    gunman->needFlipInWall = true;
    gunman->gameObject()->AddComponent<Rigidbody2D>()->bodyType = static_cast<int>(BodyType::Kinematic);
    w.Frames(1);
    // The routine is running after the first frame and is stopped so that the turns measured below
    // come from the wall rule alone.
    gunman->StopRoutine("SpearCoroutine");
    std::vector<float> turns;
    float last = gunman->rb->rotation();
    for (int f = 0; f < 60 && turns.size() < 7; ++f) {
        w.Frames(1);
        const float now = gunman->rb->rotation();
        // Only frames in which the angle changes are noted, so the result does not depend on how
        // many frames lie between two turns.
        if (now != last) turns.push_back(now - last);
        last = now;
    }
    // The steps 90, 90, 180 are repeated with the opposite sign, and the seventh turn begins the
    // cycle again.
    EXPECT_EQ(turns, (std::vector<float>{90, 90, 180, -90, -90, -180, 90}));
}

struct GunCase {
    const char* what;
    bool melee, diana;
    bool fires, turns;
};

class GunUse : public Gunman, public ::testing::WithParamInterface<GunCase> {};

TEST_P(GunUse, MeleeFightersNeverFireAndStandingTargetsNeverTurnTheirGun) {
    const GunCase c = GetParam();
    player->SetPosition({0, 10, 0});  // straight up: a turned gun points at 90 degrees
    gunman->bulletPrefab = shotTpl;
    gunman->startAimInt = 2;
    gunman->aimSpeed = 0;
    gunman->isMelee = c.melee;
    gunman->isDiana = c.diana;
    w.Frames(5);
    EXPECT_EQ(Shots() > 0, c.fires);
    // An unturned pivot stays at 0 degrees, so the wide gap to 90 makes the two outcomes easy to
    // tell apart. The small tolerance only absorbs float error.
    EXPECT_EQ(std::fabs(pivot->rotation() - 90) < 0.01f, c.turns) << pivot->rotation();
}

INSTANTIATE_TEST_SUITE_P(Kinds, GunUse,
                         ::testing::Values(GunCase{"gunman", false, false, true, true},
                                           GunCase{"melee fighter", true, false, false, true},
                                           GunCase{"standing target", false, true, true, false},
                                           GunCase{"melee standing target", true, true, false, false}),
                         [](const ::testing::TestParamInfo<GunCase>& param) {
                             std::string name = param.param.what;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

struct AmmoCase {
    int ammoType;
    const char* component;
};

class AmmoKinds : public Gunman, public ::testing::WithParamInterface<AmmoCase> {};

TEST_P(AmmoKinds, EachShotCarriesDamageSquaredOnTheComponentOfItsKind) {
    const AmmoCase c = GetParam();
    auto* bullet = shotTpl->AddComponent<EnemyBullet>();
    auto* rocket = shotTpl->AddComponent<RocketController>();
    auto* shell3 = shotTpl->AddComponent<shotgun3Script>();
    auto* shell5 = shotTpl->AddComponent<shotgun5Script>();
    // The components are only there to receive values. Left enabled, they could act on the shot
    // during the frame that fires it.
    for (Component* comp : std::vector<Component*>{bullet, rocket, shell3, shell5}) comp->SetEnabled(false);
    gunman->bulletPrefab = shotTpl;
    gunman->ammoType = c.ammoType;
    gunman->startAimInt = 1;
    gunman->aimSpeed = 0;
    w.Frames(1);
    std::vector<GameObject*> shots = FindLive(w.scene(), "Shot(Clone)");
    // A shot is made for each ammo type, including 4, which matches none of the components and so
    // leaves all their damage at 0.
    ASSERT_EQ(shots.size(), 1u);
    GameObject* s = shots[0];
    const std::string kind = c.component;
    EXPECT_EQ(s->GetComponent<EnemyBullet>()->damage, kind == "EnemyBullet" ? 9 : 0);
    EXPECT_EQ(s->GetComponent<RocketController>()->damage, kind == "RocketController" ? 9 : 0);
    // Only the rocket is told who fired it; for the other kinds the reference stays empty.
    EXPECT_EQ(s->GetComponent<RocketController>()->shooter.get(),
              kind == "RocketController" ? gunman->gameObject() : nullptr);
    EXPECT_EQ(s->GetComponent<shotgun3Script>()->damage, kind == "shotgun3Script" ? 9 : 0);
    EXPECT_EQ(s->GetComponent<shotgun5Script>()->damage, kind == "shotgun5Script" ? 9 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, AmmoKinds,
                         ::testing::Values(AmmoCase{0, "EnemyBullet"}, AmmoCase{1, "RocketController"},
                                           AmmoCase{2, "shotgun3Script"}, AmmoCase{3, "shotgun5Script"},
                                           AmmoCase{4, "none"}));

}  // namespace
