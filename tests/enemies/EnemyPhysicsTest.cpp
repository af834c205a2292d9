/*
 * Runs the simple enemies on a real PhysicsSystem and checks how they steer, leap and touch. The
 * fixture supplies a player that records the messages it receives, a kill counter and a builder
 * that puts a chosen enemy component on a square with a body, a collider and a sprite. Tests set
 * the speeds, step the world, then read body velocities, recorded GetDamage messages and the
 * objects left alive. Steering runs one check over a table of headings and player positions for
 * both chasers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "arena/CoinController.h"
#include "arena/KillCounter.h"
#include "enemies/Chaser.h"
#include "enemies/ChaserAngle.h"
#include "enemies/ChaserJump.h"
#include "enemies/EnemyStopped.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EnemyTestKit.h"
#include "support/TestWorld.h"

namespace {

// The simple enemies on the physics world: steering, leaps and real contacts.
class EnemyArena : public ::testing::Test {
protected:
    void SetUp() override {
        w.engine().AddSystem(std::make_unique<PhysicsSystem>());
        audio = MakeRecorder(w.scene(), "AudioManager");
        kills = MakeKillCounter(w.scene());
        playerRec = MakeRecorder(w.scene(), "Player", {10, 0, 0});
        player = playerRec->gameObject();
        player->tag = "Player";
        auto* body = player->AddComponent<Rigidbody2D>();
        // A kinematic body is not pushed by contacts, so the player stays where a test puts it.
        body->bodyType = static_cast<int>(BodyType::Kinematic);
        player->AddComponent<CircleCollider2D>()->radius = 0.5f;
        coinTpl = MakeTemplate(w.engine(), "Coin");
        coinTpl->AddComponent<CoinController>();
    }

    // Adds T last, when the body, collider and sprite it may look for are already on the object.
    // Tests reach those parts again through the returned component's gameObject().
    template <class T>
    T* MakeSquare(Vec3 at, float rotation = 0) {
        GameObject* o = w.Create("Square", at);
        o->tag = "Enemy";
        o->SetRotation(rotation);
        auto* body = o->AddComponent<Rigidbody2D>();
        // Without this, drag would eat into the spin that the steering test compares with
        // rotateSpeed times the sine.
        body->angularDrag = 0;
        o->AddComponent<BoxCollider2D>();
        o->AddComponent<SpriteRenderer>();
        return o->AddComponent<T>();
    }

    TestWorld w;
    EnemyRecorder* audio = nullptr;
    KillCounter* kills = nullptr;
    EnemyRecorder* playerRec = nullptr;
    GameObject* player = nullptr;
    GameObject* coinTpl = nullptr;
};

// An enemy faces along its y axis, (-sin r, cos r), and positive spin is counterclockwise. The
// sine is the cross product of that heading with the unit vector to the player: heading (0, 1) and
// player at (10, 10) give 0 * 0.7071 - 1 * 0.7071 = -0.7071.
struct SteerCase {
    float rotation;  // heading of the enemy, degrees
    Vec2 player;     // where the player stands (the enemy is at the origin)
    float sine;      // expected angular velocity over rotateSpeed
};

class Steering : public EnemyArena, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(Steering, TurnsBySineTowardThePlayerAndRunsAlongItsY) {
    player->SetPosition(Vec3(GetParam().player));
    for (int kind = 0; kind < 2; ++kind) {
        Rigidbody2D* body = nullptr;
        if (kind == 0) {
            auto* c = MakeSquare<Chaser>({0, 0, 0}, GetParam().rotation);
            c->rotateSpeed = 300;
            c->speed = 4;
            body = c->gameObject()->GetComponent<Rigidbody2D>();
        } else {
            auto* c = MakeSquare<ChaserAngle>({0, 0, 0}, GetParam().rotation);
            c->rotateSpeed = 300;
            c->speed = 4;
            body = c->gameObject()->GetComponent<Rigidbody2D>();
        }
        // A second step would spoil the check: a full turn rate of 300 degrees per second moves
        // the heading 6 degrees in 0.02 s, and the velocity is compared with the starting heading.
        w.engine().RunFrame(0.02f);  // exactly one physics step
        const float r = GetParam().rotation * kDeg2Rad;
        EXPECT_NEAR(body->angularVelocity(), 300 * GetParam().sine, 1.0f) << kind;
        // For a rotation of -90 this expects (4, 0), a run along positive x.
        EXPECT_NEAR(body->velocity().x, -std::sin(r) * 4, 0.05f) << kind;
        EXPECT_NEAR(body->velocity().y, std::cos(r) * 4, 0.05f) << kind;
        // The next kind starts at the same origin, so the first square must be gone or the two
        // would collide.
        w.scene().Destroy(body->gameObject());
        w.Frames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, Steering,
                         ::testing::Values(SteerCase{0, {10, 0}, -1},  // at a right angle: full turn
                                           SteerCase{0, {-10, 0}, 1},
                                           SteerCase{0, {0, 10}, 0},  // straight ahead
                                           SteerCase{0, {10, 10}, -0.7071068f},
                                           SteerCase{-90, {10, 0}, 0},  // already facing it
                                           SteerCase{180, {10, 0}, 1}));

TEST_F(EnemyArena, ChaserRunsIntoThePlayerAndDiesAsACountedKill) {
    auto* chaser = MakeSquare<Chaser>({0, 0, 0});
    chaser->rotateSpeed = 400;
    chaser->speed = 6;
    chaser->coinPrefab = coinTpl;
    // A straight run of 10 units at speed 6 takes under 2 s; the rest leaves room for the opening
    // turn, since the square starts out facing up.
    w.Seconds(5);
    EXPECT_EQ(playerRec->Count("GetDamage"), 1);
    EXPECT_EQ(kills->killCounter, 1);
    EXPECT_EQ(CountLive(w.scene(), "Square"), 0);
    EXPECT_EQ(CountLive(w.scene(), "Coin(Clone)"), 5);
}

TEST_F(EnemyArena, ChaserAngleRunsIntoThePlayerAndDiesUncounted) {
    auto* chaser = MakeSquare<ChaserAngle>({0, 0, 0});
    chaser->rotateSpeed = 400;
    chaser->speed = 6;
    w.Seconds(5);
    EXPECT_EQ(playerRec->Count("GetDamage"), 1);
    // The kill counter is what separates this death from the Chaser's above, which adds one.
    EXPECT_EQ(kills->killCounter, 0);
    EXPECT_EQ(CountLive(w.scene(), "Square"), 0);
    EXPECT_EQ(audio->Count("Die1"), 1);
}

TEST_F(EnemyArena, LeaperFacesThePlayerAndLeapsAtIt) {
    auto* leaper = MakeSquare<ChaserJump>({0, 0, 0});
    auto* body = leaper->gameObject()->GetComponent<Rigidbody2D>();
    // With no drag the speed right after the leap is the impulse divided by the mass, as the last
    // check expects.
    body->linearDrag = 0;
    player->SetPosition({0, -20, 0});
    w.Frames(2);
    // The player is straight below, a direction of -90 degrees. The body's rotation is 90 less,
    // -180, because it is the y axis that must point there.
    EXPECT_NEAR(leaper->direction, -90, 1e-3f);
    EXPECT_NEAR(body->rotation(), -180, 1e-3f);  // its y axis points at the player
    EXPECT_NEAR(body->velocity().Length(), 0, 1e-3f);
    w.Frames(78);  // the 80th frame update leaps
    EXPECT_NEAR(body->velocity().x, 0, 0.05f);
    EXPECT_NEAR(body->velocity().y, -45 / body->mass, 0.5f);
}

TEST_F(EnemyArena, ArrowThatHitsAStandingTargetSticksInIt) {
    auto* target = MakeSquare<EnemyStopped>({0, 0, 0});
    target->gameObject()->GetComponent<Rigidbody2D>()->bodyType = static_cast<int>(BodyType::Kinematic);
    GameObject* arrow = w.Create("Arrow", {-5, 0, 0});
    arrow->tag = "Arrow";
    // Continuous collision detection: at 30 units per second the arrow covers 0.6 units in a 0.02
    // s step, its whole length.
    arrow->AddComponent<Rigidbody2D>()->bullet = true;
    arrow->AddComponent<BoxCollider2D>()->size = {0.6f, 0.1f};
    w.Frames(1);
    arrow->GetComponent<Rigidbody2D>()->SetVelocity({30, 0});
    w.Seconds(1);
    EXPECT_EQ(arrow->parent(), target->gameObject());
    EXPECT_EQ(playerRec->Count("GetDamage"), 0);
}

TEST_F(EnemyArena, StandingTargetHurtsThePlayerOnEachNewTouchAndStays) {
    auto* target = MakeSquare<EnemyStopped>({0, 0, 0});
    target->gameObject()->GetComponent<Rigidbody2D>()->bodyType = static_cast<int>(BodyType::Kinematic);
    player->GetComponent<Rigidbody2D>()->bodyType =
        static_cast<int>(BodyType::Dynamic);  // kinematic pairs never touch
    for (int touch = 1; touch <= 3; ++touch) {
        player->SetPosition({0.6f, 0, 0});  // overlapping the square
        w.Frames(3);
        player->SetPosition({10, 0, 0});
        w.Frames(3);
        // Three frames of overlap add one hit, not three, and the frames spent at x = 10 end the
        // contact so that the next touch counts as new.
        EXPECT_EQ(playerRec->Count("GetDamage"), touch);
    }
    EXPECT_EQ(CountLive(w.scene(), "Square"), 1);
}

}  // namespace
