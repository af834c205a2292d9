/*
 * Runs coins, Vorn orbs and a spinning decoration in a small simulated level and checks when they
 * start to move, how they steer and what a touch does. The fixture builds a world with physics, a
 * recording player and sound object, and helpers that place pickups with fixed speeds. Tests then
 * step the world frame by frame, because the random offset or the target is there only after the
 * first frame. Some tests hand a collider straight to the trigger handler, others let physics
 * bring the bodies together, and the recorders show which messages arrived.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "arena/CoinController.h"
#include "arena/VornController.h"
#include "arena/coinSpin.h"
#include "enemies/Enemy.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/EnemyTestKit.h"
#include "support/TestWorld.h"

namespace {

constexpr float kEps = 1e-3f;

// A level with physics, the sound player and a player that records what the pickups send.
class PickupLevel : public ::testing::Test {
protected:
    // Player, sound object and effect template are made before a pickup runs its first frame. The
    // Vorn tests expect the target to be known after that one frame, so a player made later could
    // be missed.
    void SetUp() override {
        w.engine().AddSystem(std::make_unique<PhysicsSystem>());
        audio = MakeRecorder(w.scene(), "AudioManager");
        playerRec = MakeRecorder(w.scene(), "Player", {0, 0, 0});
        player = playerRec->gameObject();
        player->tag = "Player";
        effectTpl = MakeTemplate(w.engine(), "Sparkle");
    }

    // cont is the counter before the random offset of -10 to 9 is added. From 0 the coin rests for
    // at least 141 frames; from 1000 it flies in its first frame whatever the offset. The motion
    // tests compare against the speeds set here, 6 and 200.
    CoinController* MakeCoin(Vec3 at, int cont = 0, float rotation = 0) {
        GameObject* o = w.Create("Coin", at);
        o->SetRotation(rotation);
        auto* body = o->AddComponent<Rigidbody2D>();
        body->linearDrag = 0;
        body->angularDrag = 0;  // so that a coin left without target keeps its spin exactly
        auto* trigger = o->AddComponent<CircleCollider2D>();
        trigger->isTrigger = true;
        trigger->radius = 0.3f;
        auto* c = o->AddComponent<CoinController>();
        c->cont = cont;
        c->speed = 6;
        c->rotateSpeed = 200;
        c->explosion = effectTpl;
        return c;
    }

    // healer decides both the target and who reacts to the touch: the player, who receives
    // healingPower, or the object named BOSS5. The healing test expects the 2.5 as text.
    VornController* MakeVorn(Vec3 at, bool healer = false, float rotation = 0) {
        GameObject* o = w.Create("Vorn", at);
        o->SetRotation(rotation);
        o->AddComponent<Rigidbody2D>()->angularDrag = 0;
        auto* trigger = o->AddComponent<CircleCollider2D>();
        trigger->isTrigger = true;
        trigger->radius = 0.3f;
        auto* v = o->AddComponent<VornController>();
        v->speed = 5;
        v->rotateSpeed = 150;
        v->healingPower = 2.5f;
        v->isHealerBAD = healer;
        v->explosion = effectTpl;
        return v;
    }

    // An object with a solid collider and a tag, far from everything, to hand to trigger handlers.
    Collider2D* Toucher(const std::string& name, const std::string& tag) {
        // This spot keeps the collider out of contact with the pickups under test, so the handler
        // runs only when a test calls it.
        GameObject* o = w.Create(name, {500, 500, 0});
        o->tag = tag;
        return o->AddComponent<BoxCollider2D>();
    }

    // The world owns the objects behind these pointers. After a test has destroyed the player and
    // run the frame that removes it, player and playerRec must not be used again.
    TestWorld w;
    EnemyRecorder* audio = nullptr;
    EnemyRecorder* playerRec = nullptr;
    GameObject* player = nullptr;
    GameObject* effectTpl = nullptr;
};

// ---- Coins ---------------------------------------------------------------------------------------

TEST_F(PickupLevel, CoinOffsetsSpanMinusTenToNine) {
    // Starting from 40, no coin can take off during the single frame, as 40 + 9 + 1 is far below
    // 150. The 300 coins make it very unlikely that one of the 20 offsets is missing, which the
    // exact count below relies on.
    std::map<CoinController*, int> coins;
    for (int i = 0; i < 300; ++i) coins[MakeCoin({50.0f + i, 50, 0}, 40)] = 40;
    w.Frames(1);
    std::set<int> offsets;
    for (auto& [coin, start] : coins) offsets.insert(coin->cont - 1 - start);  // Start, then one frame
    EXPECT_EQ(*offsets.begin(), -10);
    EXPECT_EQ(*offsets.rbegin(), 9);
    EXPECT_EQ(offsets.size(), 20u);
}

TEST_F(PickupLevel, CoinRestsUntilItsCounterPassesHundredFifty) {
    // Coins far from the player so that none is collected; each takes off on the frame where its
    // counter, after its random offset, first exceeds 150.
    std::vector<CoinController*> coins;
    for (int i = 0; i < 120; ++i) coins.push_back(MakeCoin({-100.0f - 3 * i, 100, 0}, 0));
    w.Frames(1);
    std::map<CoinController*, int> expected;
    std::set<int> expectedFrames;
    for (CoinController* c : coins) {
        // The first frame has already added 1 to the counter. On frame f it stands at offset + f,
        // so it first exceeds 150 on frame 151 - offset: 161 for -10, 142 for 9.
        const int offset = c->cont - 1;
        expected[c] = 151 - offset;
        expectedFrames.insert(151 - offset);
    }
    EXPECT_TRUE(expectedFrames.count(161));  // offset -10
    EXPECT_TRUE(expectedFrames.count(142));  // offset +9
    std::map<CoinController*, int> tookOff;
    for (int frame = 2; frame <= 170; ++frame) {
        w.Frames(1);
        for (CoinController* c : coins) {
            // Only the first moving frame is kept. A coin that never moves gets no entry, and the
            // lookup below then yields 0, which matches no expected frame.
            if (!tookOff.count(c) && c->rb->velocity().Length() > 0) tookOff[c] = frame;
        }
    }
    for (CoinController* c : coins) EXPECT_EQ(tookOff[c], expected[c]);
}

TEST_F(PickupLevel, BossCoinFliesWithinTenFrames) {
    CoinController* coin = MakeCoin({10, 10, 0}, 0);
    coin->cont = 150;  // as a dying boss sets it
    w.Frames(1);
    // The counter now holds 150 + offset + 1. With an offset of 0 or more it is past 150 on frame
    // 1 already. With -10 it stands at 141 and needs ten more frames, so the coin leaves on frame
    // 11.
    const int offset = coin->cont - 151;
    int frame = 1;
    while (coin->rb->velocity().Length() == 0 && frame < 30) {
        w.Frames(1);
        ++frame;
    }
    EXPECT_EQ(frame, offset >= 0 ? 1 : 1 - offset);
    EXPECT_LE(frame, 11);
}

// The expected turn is the sine of the signed angle from heading to target, positive for
// counterclockwise. Heading 0 with target (10, 10) gives -sin 45 degrees, about -0.707, so the
// coin should turn at -141.4 degrees per second.
struct TurnCase {
    float rotation;  // the coin's heading, degrees
    Vec2 target;     // relative to the coin
    float angular;   // expected angular velocity over rotateSpeed
};

class CoinHoming : public PickupLevel, public ::testing::WithParamInterface<TurnCase> {};

// Heading 0 points along +y, so up is (-sin, cos) of the rotation. The target changes only the
// turn: even with the player straight behind, the coin first flies on along its own up.
TEST_P(CoinHoming, TurnsBySineOfTheAngleAndFliesAlongItsUp) {
    CoinController* coin = MakeCoin({0, 0, 0}, 1000, GetParam().rotation);
    player->SetPosition(Vec3(GetParam().target));
    w.Frames(1);
    const float up = GetParam().rotation * kDeg2Rad;
    EXPECT_NEAR(coin->rb->angularVelocity(), GetParam().angular * 200, 0.05f);
    EXPECT_NEAR(coin->rb->velocity().x, -std::sin(up) * 6, kEps);
    EXPECT_NEAR(coin->rb->velocity().y, std::cos(up) * 6, kEps);
}

INSTANTIATE_TEST_SUITE_P(Values, CoinHoming,
                         ::testing::Values(TurnCase{0, {10, 0}, -1},             // right: turn clockwise
                                           TurnCase{0, {-10, 0}, 1},             // left
                                           TurnCase{0, {0, 10}, 0},              // straight ahead
                                           TurnCase{0, {0, -10}, 0},             // straight behind
                                           TurnCase{0, {10, 10}, -0.70710678f},  // 45 degrees right
                                           TurnCase{90, {0, 10}, -1},            // heading left, target up
                                           TurnCase{-90, {0, 10}, 1}));

TEST_F(PickupLevel, CoinWithoutTargetKeepsItsLastMotion) {
    CoinController* coin = MakeCoin({0, 0, 0}, 1000);
    player->SetPosition({10, 0, 0});
    // The player is directly to the right of a coin heading up, so this frame starts a full
    // clockwise turn. Without it there would be no spin to keep.
    w.Frames(1);
    w.scene().Destroy(player);
    w.Frames(1);  // the player goes at the end of this frame
    const float spin = coin->rb->angularVelocity();
    ASSERT_NE(spin, 0);
    const float headingBefore = coin->gameObject()->rotation();
    w.Frames(5);
    EXPECT_NEAR(coin->rb->angularVelocity(), spin, 0.5f);
    EXPECT_NE(coin->gameObject()->rotation(), headingBefore);  // spins on
    EXPECT_NEAR(coin->rb->velocity().Length(), 6, 0.05f);
    EXPECT_FALSE(coin->gameObject()->destroyPending());
}

struct GrabCase {
    bool makeSound;
    int multiplier;
};

class CoinGrab : public PickupLevel, public ::testing::WithParamInterface<GrabCase> {};

TEST_P(CoinGrab, PlayerCollectsItsWorthWithOrWithoutSound) {
    CoinController* coin = MakeCoin({3, 4, 0});
    coin->makeSound = GetParam().makeSound;
    coin->multiplier = GetParam().multiplier;
    Collider2D* body = player->AddComponent<CircleCollider2D>();
    w.Frames(1);
    // Calling the handler directly means the coin need not fly first. Its destruction is only
    // pending afterwards, so its position can still be compared with that of the effect.
    coin->OnTriggerEnter2D(*body);
    EXPECT_EQ(playerRec->Values("GrabCoin"), std::vector<std::string>{std::to_string(GetParam().multiplier)});
    EXPECT_EQ(audio->Count("CoinSound"), GetParam().makeSound ? 1 : 0);
    auto effects = FindLive(w.scene(), "Sparkle(Clone)");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_NEAR(effects[0]->position().x, coin->gameObject()->position().x, kEps);
    EXPECT_TRUE(coin->gameObject()->destroyPending());
}

INSTANTIATE_TEST_SUITE_P(Values, CoinGrab,
                         ::testing::Values(GrabCase{true, 1}, GrabCase{false, 1}, GrabCase{true, 6},
                                           GrabCase{false, 25}));

TEST_F(PickupLevel, CoinIgnoresEverythingButThePlayer) {
    CoinController* coin = MakeCoin({3, 4, 0});
    w.Frames(1);
    for (const char* tag : {"Enemy", "Wall", "Arrow", "Untagged", "MeleeWeapon"}) {
        coin->OnTriggerEnter2D(*Toucher(tag, tag));
    }
    EXPECT_EQ(playerRec->Count("GrabCoin"), 0);
    EXPECT_EQ(audio->Count("CoinSound"), 0);
    EXPECT_FALSE(coin->gameObject()->destroyPending());
}

TEST_F(PickupLevel, CoinPaysOnceWhenTwoPlayerCollidersEnterTogether) {
    CoinController* coin = MakeCoin({3, 4, 0});
    Collider2D* a = player->AddComponent<CircleCollider2D>();
    Collider2D* b = player->AddComponent<BoxCollider2D>();
    w.Frames(1);
    // The first call leaves the coin pending destruction but still able to receive the second. It
    // has to know that it has already paid, or the player would get the money and the effect
    // twice.
    coin->OnTriggerEnter2D(*a);
    coin->OnTriggerEnter2D(*b);
    EXPECT_EQ(playerRec->Count("GrabCoin"), 1);
    EXPECT_EQ(CountLive(w.scene(), "Sparkle(Clone)"), 1);
}

TEST_F(PickupLevel, DroppedCoinsRestThenFlyToThePlayerAndAreCounted) {
    auto* body = player->AddComponent<Rigidbody2D>();
    body->bodyType = static_cast<int>(BodyType::Kinematic);
    player->AddComponent<CircleCollider2D>()->radius = 0.5f;
    for (int i = 0; i < 5; ++i) MakeCoin({4.0f + i, 3, 0}, 0, 180);  // heading away at first
    // These are 135 frames, and the earliest take-off is frame 142, with offset 9. The latest is
    // frame 161, with offset -10, which leaves most of the next 6 seconds for turning round and
    // flying to the player.
    w.Seconds(4.5f);
    EXPECT_EQ(playerRec->Count("GrabCoin"), 0);  // still resting after 135 frames
    w.Seconds(6);
    EXPECT_EQ(playerRec->Count("GrabCoin"), 5);
    EXPECT_EQ(CountLive(w.scene(), "Coin"), 0);
}

// ---- Vorns ---------------------------------------------------------------------------------------

TEST_F(PickupLevel, VornFliesFromItsFirstFrameAndHealsThePlayer) {
    VornController* vorn = MakeVorn({0, -6, 0});
    auto* body = player->AddComponent<Rigidbody2D>();
    body->bodyType = static_cast<int>(BodyType::Kinematic);
    player->AddComponent<CircleCollider2D>()->radius = 0.5f;
    w.Frames(1);
    EXPECT_EQ(vorn->player.get(), player);
    EXPECT_NEAR(vorn->rb->velocity().y, 5, kEps);
    // The orb starts 6 units below the player and flies straight up at speed 5. Radii of 0.3 and
    // 0.5 make the colliders meet after about 5.2 units, a little over one second.
    w.Seconds(3);
    EXPECT_EQ(playerRec->Values("GetHealing"), std::vector<std::string>{"2.5"});
    EXPECT_EQ(CountLive(w.scene(), "Vorn"), 0);
    EXPECT_EQ(CountLive(w.scene(), "Sparkle(Clone)"), 1);
}

TEST_F(PickupLevel, VornWithoutTargetFliesOnAlongItsHeading) {
    VornController* vorn = MakeVorn({0, -6, 0}, false, 90);
    // Seen from an orb at (0, -6) heading left, the player is 45 degrees off to its right, so the
    // first frame gives it a spin to keep.
    player->SetPosition({-6, 0, 0});
    w.Frames(1);
    w.scene().Destroy(player);
    w.Frames(1);  // the player goes at the end of this frame
    const float spin = vorn->rb->angularVelocity();
    ASSERT_NE(spin, 0);
    w.Frames(10);
    // The orb is still turning, so its velocity has to follow the present heading, not the one it
    // had when the target vanished.
    const float heading = vorn->gameObject()->rotation() * kDeg2Rad;
    EXPECT_NEAR(vorn->rb->angularVelocity(), spin, 0.5f);
    EXPECT_NEAR(vorn->rb->velocity().x, -std::sin(heading) * 5, 0.05f);
    EXPECT_NEAR(vorn->rb->velocity().y, std::cos(heading) * 5, 0.05f);
    EXPECT_FALSE(vorn->gameObject()->destroyPending());
}

TEST_F(PickupLevel, HealerOrbHeadsForTheFifthBoss) {
    // The boss gets no tag here and the player is present too, so the orb has to pick its target
    // by name.
    GameObject* boss = w.Create("BOSS5", {30, 0, 0});
    VornController* orb = MakeVorn({0, 5, 0}, true);
    w.Frames(1);
    EXPECT_EQ(orb->player.get(), boss);
}

// The orb adds 70 but stops at healthMax: 100 becomes 170, while 950 would reach 1020 and is held
// at 1000. Health already above the maximum stays put, so simply taking the smaller value would
// wrongly cut 1200 to 1000.
struct HealCase {
    float health;
    float healthMax;
    float after;
};

class HealerOrb : public PickupLevel, public ::testing::WithParamInterface<HealCase> {};

TEST_P(HealerOrb, RaisesTheFifthBossBySeventyUpToFullHealth) {
    GameObject* bossObj = w.Create("BOSS5", {30, 0, 0});
    bossObj->tag = "Enemy";
    auto* boss = bossObj->AddComponent<Enemy>();
    Collider2D* bossBody = bossObj->AddComponent<CircleCollider2D>();
    VornController* orb = MakeVorn({0, 5, 0}, true);
    w.Frames(1);
    boss->health = GetParam().health;
    boss->healthMax = GetParam().healthMax;
    orb->OnTriggerEnter2D(*bossBody);
    EXPECT_FLOAT_EQ(boss->health, GetParam().after);
    EXPECT_EQ(audio->Count("healtt"), 1);
    EXPECT_TRUE(orb->gameObject()->destroyPending());
    auto effects = FindLive(w.scene(), "Sparkle(Clone)");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->localScale(), Vec3(4, 4, 4));
}

INSTANTIATE_TEST_SUITE_P(Values, HealerOrb,
                         ::testing::Values(HealCase{100, 1000, 170}, HealCase{950, 1000, 1000},
                                           HealCase{930, 1000, 1000}, HealCase{1000, 1000, 1000},
                                           HealCase{1200, 1000, 1200}));  // never pulled down

TEST_F(PickupLevel, HealerOrbIgnoresThePlayerAndOtherEnemies) {
    GameObject* other = w.Create("Square", {30, 0, 0});
    // It shares the boss's tag and differs in name, so a handler that looked at the tag alone
    // would heal it.
    other->tag = "Enemy";
    auto* enemy = other->AddComponent<Enemy>();
    Collider2D* otherBody = other->AddComponent<CircleCollider2D>();
    Collider2D* playerBody = player->AddComponent<CircleCollider2D>();
    VornController* orb = MakeVorn({0, 5, 0}, true);
    w.Frames(1);
    enemy->health = 10;
    enemy->healthMax = 1000;
    orb->OnTriggerEnter2D(*playerBody);
    orb->OnTriggerEnter2D(*otherBody);
    EXPECT_EQ(enemy->health, 10);
    EXPECT_EQ(playerRec->Count("GetHealing"), 0);
    EXPECT_EQ(audio->Count("healtt"), 0);
    EXPECT_FALSE(orb->gameObject()->destroyPending());
}

TEST_F(PickupLevel, PlayerOrbIgnoresTheFifthBossAndOtherTags) {
    GameObject* bossObj = w.Create("BOSS5", {30, 0, 0});
    bossObj->tag = "Enemy";
    auto* boss = bossObj->AddComponent<Enemy>();
    Collider2D* bossBody = bossObj->AddComponent<CircleCollider2D>();
    VornController* orb = MakeVorn({0, 5, 0});
    w.Frames(1);
    boss->health = 10;
    boss->healthMax = 1000;
    orb->OnTriggerEnter2D(*bossBody);
    orb->OnTriggerEnter2D(*Toucher("Wall", "Wall"));
    EXPECT_EQ(boss->health, 10);
    EXPECT_FALSE(orb->gameObject()->destroyPending());
}

// ---- Decoration ----------------------------------------------------------------------------------

TEST_F(PickupLevel, CoinSpinRunsInASmallCircle) {
    GameObject* o = w.Create("Spinner", {5, 5, 0});
    auto* body = o->AddComponent<Rigidbody2D>();
    o->AddComponent<coinSpin>();
    w.Frames(1);
    EXPECT_NEAR(body->angularVelocity(), 500, kEps);
    EXPECT_NEAR(body->velocity().Length(), 2, kEps);
    float minX = 1e9f, maxX = -1e9f;
    // Sixty frames are 2 seconds, or 1000 degrees, so the samples cover the circle more than
    // twice. The range of x is then about its diameter, 0.46, which lies between the two bounds
    // below.
    for (int i = 0; i < 60; ++i) {
        w.Frames(1);
        minX = std::min(minX, o->position().x);
        maxX = std::max(maxX, o->position().x);
    }
    // 500 degrees per second at 2 units per second: a circle of radius 2 / (500 in radians) ~ 0.23.
    EXPECT_LT(maxX - minX, 0.6f);
    EXPECT_GT(maxX - minX, 0.3f);
}

}  // namespace
