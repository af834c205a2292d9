/*
 * Drives enemy behaviour in small steps: a held blade's delayed strike, the turn back to upright,
 * the walking choice behind a wall and the spear's teleport point. The blade tests share a
 * fixture, call the trigger handler by hand and read what the player's recorder logged; the others
 * build a small world of their own. Random choices are repeated many times in one test, so that a
 * rare wrong result has a chance to show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/MeleeWeaponCollision.h"
#include "enemies/ShooterBullet.h"
#include "enemies/SpearFighter.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/AnimationLibrary.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "support/EnemyTestKit.h"
#include "support/PhysicsWorldFixture.h"

namespace {

// A fighter holding a blade two levels down, and the player standing in the blade.
class Blade : public ::testing::Test {
protected:
    // The weapon gets no collider here, so the touches are the tests' own calls to
    // OnTriggerStay2D.
    void SetUp() override {
        // Both states go in under "melee", the name the animator's controller is given below,
        // because the swing test plays one and looks for the other.
        for (const char* name : {"Waiting", "meleecurveanim"}) {
            AnimationState state;
            state.name = name;
            state.length = 1;
            lib.Add("melee", state);
        }
        w.engine().SetService(&lib);
        player = w.Ball("Player", {1.5f, 0}, 0.5f, BodyType::Kinematic);
        player->tag = "Player";
        pc = player->AddComponent<PlayerController>();
        // Switched off so it does not act by itself; the tests can still set its blinking field.
        pc->SetEnabled(false);
        log = player->AddComponent<EnemyRecorder>();
        GameObject* fighter = w.Create("Fighter");
        owner = fighter->AddComponent<ShooterBullet>();
        owner->SetEnabled(false);  // only its damage and canFlip matter here
        owner->damage = 3;
        owner->canFlip = false;
        GameObject* pivot = w.Create("Pivot", {}, fighter);
        weapon = w.Create("Blade", {1.5f, 0, 0}, pivot);
        weapon->SetRotation(30);
        animator = weapon->AddComponent<Animator>();
        animator->controller = "melee";
        blade = weapon->AddComponent<MeleeWeaponCollision>();
        blade->owner = fighter;
        blade->borrame = 0.3f;
    }
    Collider2D& PlayerCollider() { return *player->GetComponent<Collider2D>(); }

    AnimationLibrary lib;  // outlives the world that uses it
    PhysicsTestWorld w;
    GameObject* player = nullptr;
    PlayerController* pc = nullptr;
    EnemyRecorder* log = nullptr;
    ShooterBullet* owner = nullptr;
    GameObject* weapon = nullptr;
    Animator* animator = nullptr;
    MeleeWeaponCollision* blade = nullptr;
};

// SetUp leaves the owner with damage 3 and canFlip false, so the first frame has to bring the
// damage to the blade and turn canFlip on.
TEST_F(Blade, TakesItsWieldersDamageAndLetsItFlip) {
    w.Frames(1);
    EXPECT_EQ(blade->damage, 3);
    EXPECT_TRUE(owner->canFlip);
}

// The delay is 0.3 s: nothing has landed after 0.2 s, and both messages are logged after 0.4 s.
// The 30 sent with the recoil equals the weapon's rotation from SetUp.
TEST_F(Blade, AStrikeLandsBorrameAfterTheTouchWithTheKnockBackFirst) {
    w.Frames(1);
    blade->OnTriggerStay2D(PlayerCollider());
    w.Seconds(0.2f);
    EXPECT_EQ(log->Count("GetDamage"), 0);
    w.Seconds(0.2f);
    EXPECT_EQ(log->log, (std::vector<std::string>{"GetMeleeRecoil 30", "GetDamage"}));
}

TEST_F(Blade, NoStrikeOnceTheWeaponIsGone) {
    w.Frames(1);
    blade->OnTriggerStay2D(PlayerCollider());
    // The strike is already pending when the weapon goes, and the 0.5 s that follow outlast its
    // 0.3 s delay.
    w.scene().Destroy(weapon);
    w.Seconds(0.5f);
    EXPECT_EQ(log->Count("GetDamage"), 0);
}

// Which touches swing the blade: only a plain blade at rest, on a player who is not blinking.
struct SwingCase {
    bool axe, spear, blinking;
    bool swings;
};

class BladeSwing : public Blade, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(BladeSwing, SwingsOnlyAPlainBladeAtRestOnAPlayerWhoIsNotBlinking) {
    const SwingCase c = GetParam();
    blade->isAxe = c.axe;
    blade->isSpear = c.spear;
    pc->blinking = c.blinking;
    w.Frames(1);
    // Starts from the rest state, so finding "meleecurveanim" right after the touch shows that the
    // touch began the swing.
    animator->Play("Waiting");
    blade->OnTriggerStay2D(PlayerCollider());
    EXPECT_EQ(animator->IsInState("meleecurveanim"), c.swings);
    w.Seconds(0.4f);
    EXPECT_EQ(log->Count("GetDamage"), 1) << "every kind schedules the strike";
}

INSTANTIATE_TEST_SUITE_P(Table, BladeSwing,
                         ::testing::Values(SwingCase{false, false, false, true},
                                           SwingCase{false, false, true, false},
                                           SwingCase{true, false, false, false},
                                           SwingCase{false, true, false, false}));

// The upright correction, one call after 20 free calls, by the body's rotation.
struct UprightCase {
    float rotation;
    float angularVelocity;
    float after;
};

class Upright : public ::testing::TestWithParam<UprightCase> {};

// Past 5 degrees the body is spun against its tilt: 370 counts as 10 and gets -150, while -40 gets
// 150. A tilt of 3 snaps to 0. At exactly 5 or -5 it does neither, so the angle stays and the spin
// is 0.
TEST_P(Upright, TurnsBackOrSnapsByTheRotation) {
    const UprightCase c = GetParam();
    PhysicsTestWorld w;
    GameObject* o = w.Ball("E", {0, 0});
    auto* e = o->AddComponent<Enemy>();
    e->configAccomodate = true;
    e->health = 10;
    w.Frames(1);
    e->rb->SetRotation(c.rotation);
    // Stands for twenty calls already counted, so the single call below is the one that acts.
    e->accomodateCont = 20;
    e->Accomodate();
    EXPECT_FLOAT_EQ(e->rb->angularVelocity(), c.angularVelocity);
    EXPECT_NEAR(e->rb->rotation(), c.after, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Table, Upright,
                         ::testing::Values(UprightCase{370, -150, 10}, UprightCase{5, 0, 5},
                                           UprightCase{-5, 0, -5}, UprightCase{3, 0, 0},
                                           UprightCase{-40, 150, -40}));

// The first 20 calls leave the spin at 33 although the body is tilted by 90. The 21st replaces it
// with -150.
TEST(UprightAfterContact, TheTwentyCallsAfterAContactOnlyCount) {
    PhysicsTestWorld w;
    GameObject* o = w.Ball("E", {0, 0});
    auto* e = o->AddComponent<Enemy>();
    e->configAccomodate = true;
    w.Frames(1);
    e->rb->SetRotation(90);
    e->rb->SetAngularVelocity(33);
    for (int i = 0; i < 20; ++i) e->Accomodate();
    EXPECT_FLOAT_EQ(e->rb->angularVelocity(), 33);
    e->Accomodate();
    EXPECT_FLOAT_EQ(e->rb->angularVelocity(), -150);
}

TEST(WalkDecision, BehindAWallAnEnemyNeverWalksTowardOrAwayFromThePlayer) {
    PhysicsTestWorld w;
    GameObject* player = w.Ball("Player", {10, 0}, 0.5f, BodyType::Kinematic);
    player->tag = "Player";
    GameObject* wall = w.Block("Wall", {5, 0}, {1, 30});
    wall->tag = "Wall";
    GameObject* o = w.Ball("E", {0, 0});
    auto* e = o->AddComponent<Enemy>();
    e->isWalker = e->isWalkerClose = e->isWalkerFar = true;
    w.Frames(2);
    EXPECT_FALSE(e->DetectCleanWay());
    // The choice varies from call to call, so one try would prove little. Stopping the two other
    // routines each time lets the next call choose afresh.
    for (int i = 0; i < 200; ++i) {
        e->WalkFunction();
        EXPECT_FALSE(e->IsRoutineRunning("WalkCoroutine"));
        e->StopRoutine("WalkRandomCoroutine");
        e->StopRoutine("DashCoroutine");
    }
    // Without the wall's collider at x = 5, nothing stands between the enemy at 0 and the player
    // at 10.
    wall->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_TRUE(e->DetectCleanWay());
}

// The zone's corners span -1 to 1 on both axes around the player, so a drawn point lies too near
// and is shifted. For instance (0.5, -0.3) may become (10.5, -0.3), which passes because 10.5 is
// within 1 of 10 and 0.3 is at most 1.
TEST(SpearTeleport, APointOnThePlayerIsMovedTenUnitsAlongOneAxis) {
    TestWorld w;
    GameObject* player = w.Create("Player", {0, 0, 0});
    GameObject* zone = w.Create("BattleZone");
    w.Create("P1", {-1, -1, 0}, zone);
    w.Create("P2", {-1, 1, 0}, zone);
    w.Create("P4", {1, -1, 0}, zone);
    auto* s = w.Create("Spear")->AddComponent<ShooterBullet>();
    s->SetEnabled(false);
    s->player = player;
    s->BZ = zone;
    for (int i = 0; i < 50; ++i) {
        Vec3 p;
        ASSERT_TRUE(SpearFighter::TeleportPoint(*s, p));
        const bool shiftedX = std::fabs(std::fabs(p.x) - 10) <= 1 && std::fabs(p.y) <= 1;
        const bool shiftedY = std::fabs(std::fabs(p.y) - 10) <= 1 && std::fabs(p.x) <= 1;
        EXPECT_TRUE(shiftedX || shiftedY) << p.x << ", " << p.y;
    }
    s->BZ = nullptr;
    // The reference and the scene object both go, so there is no zone left to use or to look up.
    w.scene().Destroy(zone);
    w.Frames(1);
    Vec3 p;
    EXPECT_FALSE(SpearFighter::TeleportPoint(*s, p)) << "no battle zone, no teleport";
}

}  // namespace
