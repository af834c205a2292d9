/*
 * Checks the small standalone enemies and the Chaser by putting one in a fresh level, sending it
 * messages or contacts, and reading back colours, sound counts, clones and pending destruction.
 * Checks shared by the four standalone kinds run as parameterised suites, and behaviour peculiar
 * to some kinds gets narrower suites or single tests. Each test builds a SimpleLevel, adds its
 * enemy, and runs at least one frame before acting on it. Destruction is deferred, so a dying
 * enemy can still be inspected and hit again until the next frame runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "arena/CoinController.h"
#include "arena/KillCounter.h"
#include "enemies/Chaser.h"
#include "enemies/ChaserAngle.h"
#include "enemies/ChaserJump.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyStopped.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EnemyTestKit.h"
#include "support/TestWorld.h"

namespace {

// The starting colour must differ from the red of the hit flash, or the tests could not tell a
// flashing sprite from a restored one.
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};

enum class Kind { ChaserAngle, ChaserJump, EnemyController, EnemyStopped };

// These strings also become test name suffixes through KindCaseName, so they must stay unique and
// use only letters, digits or underscores, which GoogleTest requires. A new Kind needs a case here
// and in Make.
const char* KindName(Kind k) {
    switch (k) {
        case Kind::ChaserAngle:
            return "ChaserAngle";
        case Kind::ChaserJump:
            return "ChaserJump";
        case Kind::EnemyController:
            return "EnemyController";
        case Kind::EnemyStopped:
            return "EnemyStopped";
    }
    return "";
}

// A level with the sound player, a player, an explosion template and one standalone enemy.
class SimpleLevel {
public:
    // Builds all that an enemy may refer to before any enemy exists, so Make can wire the
    // references at once. The recorders stand in for the sound player and the player and count the
    // messages they get. Clones carry the suffix "(Clone)", so counting "Boom(Clone)" finds
    // explosions and not the template itself.
    SimpleLevel() {
        audio = MakeRecorder(w.scene(), "AudioManager");
        playerRec = MakeRecorder(w.scene(), "Player", {0, 10, 0});
        player = playerRec->gameObject();
        player->tag = "Player";
        explosionTpl = MakeTemplate(w.engine(), "Boom");
        effectTpl = MakeTemplate(w.engine(), "Leap");
        marker = w.Create("Marker");
        markerSprite = marker->AddComponent<SpriteRenderer>();
        // Starts hidden, so a visible marker can only come from a Targeted message.
        markerSprite->SetEnabled(false);
    }

    // Adds the chosen enemy to a new "Square" object and fills in the references that kind has;
    // EnemyController gets no target marker. It runs no frame, so a test can still seed the random
    // numbers beforehand or add components afterwards, as the colour and leap tests do. A second
    // call would redirect body to the newer enemy.
    Component* Make(Kind kind, Vec3 at = {}) {
        body = w.Create("Square", at);
        body->tag = "Enemy";
        body->AddComponent<SpriteRenderer>()->color = kGreen;
        switch (kind) {
            case Kind::ChaserAngle: {
                auto* c = body->AddComponent<ChaserAngle>();
                c->explosion = explosionTpl;
                c->target = marker;
                return c;
            }
            case Kind::ChaserJump: {
                auto* c = body->AddComponent<ChaserJump>();
                c->explosion = explosionTpl;
                c->target = marker;
                c->impulseEffectContainer = effectTpl;
                c->impulsePoint = body;
                return c;
            }
            case Kind::EnemyController: {
                auto* c = body->AddComponent<EnemyController>();
                c->explosion = explosionTpl;
                return c;
            }
            case Kind::EnemyStopped: {
                auto* c = body->AddComponent<EnemyStopped>();
                c->explosion = explosionTpl;
                c->target = marker;
                return c;
            }
        }
        return nullptr;
    }

    // Calls the collision handler directly, so contacts happen exactly when a test wants them and
    // need no colliders or physics step. Only the other object is filled in, so a handler that
    // starts reading more of the collision would see defaults here.
    void Touch(Component* c, GameObject* other) {
        Collision2D hit;
        hit.gameObject = other;
        c->OnCollisionEnter2D(hit);
    }

    // Looks the component up through body, so Make must have run and the enemy must not yet be
    // gone.
    SpriteRenderer* Sprite() const { return body->GetComponent<SpriteRenderer>(); }

    // Declared first, so it is destroyed after the pointers below, which refer to objects in the
    // world and are not freed by this class.
    TestWorld w;
    EnemyRecorder* audio = nullptr;
    EnemyRecorder* playerRec = nullptr;
    GameObject* player = nullptr;
    GameObject* explosionTpl = nullptr;
    GameObject* effectTpl = nullptr;
    GameObject* marker = nullptr;
    SpriteRenderer* markerSprite = nullptr;
    GameObject* body = nullptr;
};

class EveryKind : public ::testing::TestWithParam<Kind> {};

std::string KindCaseName(const ::testing::TestParamInfo<Kind>& info) {
    return KindName(info.param);
}

// Reaching exactly zero life counts as death: 20 - 20 = 0. The fatal hit plays the death sound in
// place of the hurt sound, not both.
TEST_P(EveryKind, TwentyLifeDiesFromOneHitOfTwenty) {
    SimpleLevel l;
    l.Make(GetParam());
    l.w.Frames(1);
    SendMessage(l.body, "GetDamage", 20.0f);
    EXPECT_TRUE(l.body->destroyPending());
    EXPECT_EQ(l.audio->Count("Die1"), 1);
    EXPECT_EQ(l.audio->Count("Hurt1"), 0);
    EXPECT_EQ(CountLive(l.w.scene(), "Boom(Clone)"), 1);
    EXPECT_EQ(l.Sprite()->color, kRed);  // the flash runs on the fatal hit too
}

TEST_P(EveryKind, SmallerHitHurtsAndFlashesRedForFiveHundredths) {
    SimpleLevel l;
    l.Make(GetParam());
    l.w.Frames(1);
    const Color start = l.Sprite()->color;
    // 19.5 leaves 0.5 life, which the last hit of this test removes exactly; both values are exact
    // in binary, so no rounding blurs the limit.
    SendMessage(l.body, "GetDamage", 19.5f);
    EXPECT_FALSE(l.body->destroyPending());
    EXPECT_EQ(l.audio->Count("Hurt1"), 1);
    EXPECT_EQ(l.Sprite()->color, kRed);
    // Short steps bracket the 0.05 s flash: still red after 9 steps, restored after 11. The state
    // after step 10 is not checked, as rounding could put it on either side.
    for (int i = 0; i < 9; ++i) l.w.engine().RunFrame(0.005f);  // 0.045 s
    EXPECT_EQ(l.Sprite()->color, kRed);
    for (int i = 0; i < 2; ++i) l.w.engine().RunFrame(0.005f);  // 0.055 s
    EXPECT_EQ(l.Sprite()->color, start);
    SendMessage(l.body, "GetDamage", 0.5f);  // 20 in all
    EXPECT_TRUE(l.body->destroyPending());
}

TEST_P(EveryKind, DieWithAnIntegerKillsLikeDieWithout) {
    // Die must accept no argument as well as an integer, and the outcome is the same for each.
    // Every value needs its own level, because the enemy does not survive the first message.
    for (Value v : {Value{}, Value{2}, Value{5}}) {
        SimpleLevel l;
        l.Make(GetParam());
        l.w.Frames(1);
        SendMessage(l.body, "Die", v);
        EXPECT_TRUE(l.body->destroyPending());
        EXPECT_EQ(l.audio->Count("Die1"), 1);
        EXPECT_EQ(CountLive(l.w.scene(), "Boom(Clone)"), 1);
    }
}

TEST_P(EveryKind, TwoDeadlyHitsInOneFrameExplodeOnce) {
    SimpleLevel l;
    l.Make(GetParam());
    l.w.Frames(1);
    // All three messages arrive before a frame runs, while the object still exists. The first
    // kills, so the other two must add neither a sound nor an explosion.
    SendMessage(l.body, "GetDamage", 25.0f);
    SendMessage(l.body, "GetDamage", 25.0f);
    SendMessage(l.body, "Die");
    EXPECT_EQ(l.audio->Count("Die1"), 1);
    EXPECT_EQ(CountLive(l.w.scene(), "Boom(Clone)"), 1);
}

TEST_P(EveryKind, ExplosionGoesAfterOneSecondAndNothingIsDropped) {
    SimpleLevel l;
    GameObject* coinTpl = MakeTemplate(l.w.engine(), "Coin");
    coinTpl->AddComponent<CoinController>();
    auto* kills = MakeKillCounter(l.w.scene());
    l.Make(GetParam());
    l.w.Frames(1);
    SendMessage(l.body, "Die");
    // The explosion's life is bracketed: present after 29 frames, gone after 31. That leaves a
    // frame of slack on either side of the expected end.
    l.w.Frames(29);
    EXPECT_EQ(CountLive(l.w.scene(), "Boom(Clone)"), 1);
    l.w.Frames(2);
    EXPECT_EQ(CountLive(l.w.scene(), "Boom(Clone)"), 0);
    EXPECT_EQ(CountLive(l.w.scene(), "Square"), 0);
    EXPECT_EQ(CountLive(l.w.scene(), "Coin(Clone)"), 0);
    // Unlike the Chaser's ram further down, the death of these kinds leaves the kill counter at
    // zero.
    EXPECT_EQ(kills->killCounter, 0);
}

TEST_P(EveryKind, CriticalHitHurtsLikeAPlainOne) {
    SimpleLevel l;
    l.Make(GetParam());
    l.w.Frames(1);
    EXPECT_EQ(SendMessage(l.body, "GetCritic", 12.0f), 1);
    EXPECT_EQ(l.audio->Count("Hurt1"), 1);
    // 12 + 8 = 20, so critical damage draws on the same life and at face value, without a
    // multiplier.
    SendMessage(l.body, "GetCritic", 8.0f);
    EXPECT_TRUE(l.body->destroyPending());
}

TEST_P(EveryKind, AnArrowSticksAndLeavesWithTheEnemy) {
    SimpleLevel l;
    Component* c = l.Make(GetParam(), {5, 5, 0});
    l.w.Frames(1);
    GameObject* arrow = l.w.Create("Arrow", {5.5f, 5, 0});
    arrow->tag = "Arrow";
    // Sticking makes the arrow a child of the enemy but keeps its world position. Were 5.5 taken
    // as an offset from the parent at 5, the arrow would end up at x = 10.5.
    l.Touch(c, arrow);
    EXPECT_EQ(arrow->parent(), l.body);
    EXPECT_NEAR(arrow->position().x, 5.5f, 1e-5f);
    EXPECT_NEAR(arrow->position().y, 5, 1e-5f);
    SendMessage(l.body, "Die");
    // One frame carries out the pending destruction, and the arrow goes with its parent.
    l.w.Frames(1);
    EXPECT_EQ(CountLive(l.w.scene(), "Arrow"), 0);
}

TEST_P(EveryKind, MissingSoundPlayerLeavesHitsAndDeath) {
    SimpleLevel l;
    // The sound player is removed, and a frame run, before the enemy is made, so the enemy never
    // has one to find. Hits of 5 and 15 must still flash and kill.
    l.w.scene().Destroy(l.audio->gameObject());
    l.w.Frames(1);
    l.Make(GetParam());
    l.w.Frames(1);
    SendMessage(l.body, "GetDamage", 5.0f);
    EXPECT_EQ(l.Sprite()->color, kRed);
    SendMessage(l.body, "GetDamage", 15.0f);
    EXPECT_TRUE(l.body->destroyPending());
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind,
                         ::testing::Values(Kind::ChaserAngle, Kind::ChaserJump, Kind::EnemyController,
                                           Kind::EnemyStopped),
                         KindCaseName);

// One row of the contact table. playerHits counts the GetDamage messages the player gets over at
// most two contacts, and dies tells whether the enemy is gone afterwards.
struct TouchCase {
    Kind kind;
    const char* otherTag;
    int playerHits;
    bool dies;
};

class TouchingThePlayer : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TouchingThePlayer, HurtsOrNotAndDiesOrStays) {
    SimpleLevel l;
    Component* c = l.Make(GetParam().kind);
    l.w.Frames(1);
    GameObject* other = l.player;
    if (std::string(GetParam().otherTag) != "Player") {
        other = l.w.Create("Thing");
        other->tag = GetParam().otherTag;
        other->AddComponent<EnemyRecorder>();
    }
    l.Touch(c, other);
    l.w.Frames(1);
    // The enemy is touched again only if it is still in the scene, since its component pointer is
    // no longer valid once it has been destroyed. Hence the table has 1 hit for the two chasers,
    // which die on the first contact, and 2 for EnemyStopped, which stays and hurts again.
    if (CountLive(l.w.scene(), "Square") == 1) l.Touch(c, other);  // a second contact
    EXPECT_EQ(l.playerRec->Count("GetDamage"), GetParam().playerHits);
    EXPECT_EQ(CountLive(l.w.scene(), "Square") == 0, GetParam().dies);
}

INSTANTIATE_TEST_SUITE_P(Values, TouchingThePlayer,
                         ::testing::Values(TouchCase{Kind::ChaserAngle, "Player", 1, true},
                                           TouchCase{Kind::ChaserJump, "Player", 1, true},
                                           TouchCase{Kind::EnemyController, "Player", 0, false},
                                           TouchCase{Kind::EnemyStopped, "Player", 2, false},
                                           TouchCase{Kind::ChaserAngle, "Wall", 0, false},
                                           TouchCase{Kind::ChaserJump, "Enemy", 0, false},
                                           TouchCase{Kind::EnemyController, "Wall", 0, false},
                                           TouchCase{Kind::EnemyStopped, "Untagged", 0, false}));

TEST(EnemyControllerTouch, NeverHurtsWhateverTouchesIt) {
    SimpleLevel l;
    Component* c = l.Make(Kind::EnemyController);
    l.w.Frames(1);
    // The same enemy takes every contact in turn, and each touched object has its own recorder, so
    // a failure names the tag that caused it.
    for (const char* tag : {"Player", "Enemy", "Wall", "EnemyBullet", "Rocket", "MeleeWeapon"}) {
        GameObject* other = l.w.Create(tag);
        other->tag = tag;
        auto* rec = other->AddComponent<EnemyRecorder>();
        l.Touch(c, other);
        EXPECT_EQ(rec->Count("GetDamage"), 0) << tag;
    }
    EXPECT_EQ(l.playerRec->Count("GetDamage"), 0);
}

// ---- Colours -------------------------------------------------------------------------------------

class RandomColourKind : public ::testing::TestWithParam<Kind> {};

TEST_P(RandomColourKind, DrawsAnOpaqueColourAtStartAndFlashesBackToIt) {
    std::set<float> reds;
    for (int i = 0; i < 20; ++i) {
        SimpleLevel l;
        // Seeding before Make fixes the draw of each run: seeds 100 to 119 give repeatable
        // colours, while differing seeds let the final check prove that the colour is not a
        // constant.
        l.w.engine().random().Seed(100 + i);
        l.Make(GetParam());
        l.w.Frames(1);
        Color start = l.Sprite()->color;
        EXPECT_EQ(start.a, 1);
        for (float v : {start.r, start.g, start.b}) {
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 1);
        }
        reds.insert(start.r);
        SendMessage(l.body, "GetDamage", 1.0f);
        // Three frames are enough for the flash to end. The sprite must return to the drawn
        // colour, not to the green that Make set.
        l.w.Frames(3);
        EXPECT_EQ(l.Sprite()->color, start);
    }
    EXPECT_GT(reds.size(), 1u);  // colours differ between runs
}

INSTANTIATE_TEST_SUITE_P(Kinds, RandomColourKind,
                         ::testing::Values(Kind::EnemyController, Kind::EnemyStopped), KindCaseName);

// The two chaser kinds draw no random colour: they keep the sprite's own and return to it after a
// flash.
TEST(SteeringKindColour, TakesItsSpriteColour) {
    for (Kind k : {Kind::ChaserAngle, Kind::ChaserJump}) {
        SimpleLevel l;
        l.Make(k);
        l.w.Frames(1);
        EXPECT_EQ(l.Sprite()->color, kGreen);
        SendMessage(l.body, "GetDamage", 1.0f);
        l.w.Frames(3);
        EXPECT_EQ(l.Sprite()->color, kGreen);
    }
}

// ---- Target marker -------------------------------------------------------------------------------

class MarkerKind : public ::testing::TestWithParam<Kind> {};

TEST_P(MarkerKind, ShowsForTwoMoreFramesAfterTheLastTargeted) {
    SimpleLevel l;
    l.Make(GetParam());
    l.w.Frames(1);
    SendMessage(l.body, "Targeted");
    std::vector<bool> shown;
    // The marker is sampled after each frame. One Targeted message keeps it visible after frames 1
    // and 2, and it is hidden from frame 3 on, so a target must be marked repeatedly to stay
    // shown.
    for (int i = 0; i < 4; ++i) {
        l.w.Frames(1);
        shown.push_back(l.markerSprite->enabled());
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, MarkerKind,
                         ::testing::Values(Kind::ChaserAngle, Kind::ChaserJump, Kind::EnemyStopped),
                         KindCaseName);

TEST(MarkerKindNone, EnemyControllerIgnoresTargeted) {
    SimpleLevel l;
    l.Make(Kind::EnemyController);
    l.w.Frames(1);
    // The result is 0 because nothing on this enemy handles the message, whereas the handled
    // GetCritic above gives 1.
    EXPECT_EQ(SendMessage(l.body, "Targeted"), 0);
}

// ---- Leaper --------------------------------------------------------------------------------------

TEST(ChaserJumpLeaps, EveryEightiethFrameWithItsEffect) {
    SimpleLevel l;
    l.Make(Kind::ChaserJump, {0, 0, 0});
    l.body->AddComponent<Rigidbody2D>();
    std::vector<int> leapFrames;
    // A leap is recognised by a rise in the number of live effect clones during a frame. The count
    // starts with the enemy's first frame, so leaps fall on 80, 160 and 240, and 250 frames end
    // well before the next at 320.
    for (int frame = 1; frame <= 250; ++frame) {
        const int before = CountLive(l.w.scene(), "Leap(Clone)");
        l.w.Frames(1);
        if (CountLive(l.w.scene(), "Leap(Clone)") > before) leapFrames.push_back(frame);
    }
    EXPECT_EQ(leapFrames, (std::vector<int>{80, 160, 240}));
}

TEST(ChaserJumpLeaps, ExploitKillsIt) {
    SimpleLevel l;
    l.Make(Kind::ChaserJump);
    l.w.Frames(1);
    SendMessage(l.body, "Exploit");
    EXPECT_TRUE(l.body->destroyPending());
    EXPECT_EQ(l.audio->Count("Die1"), 1);
}

// ---- Chaser (an Enemy) ---------------------------------------------------------------------------

TEST(ChaserRam, CountsAsAKillWithFiveCoinsAndHurtsThePlayer) {
    // The Chaser is not one of the kinds Make knows, so it is built by hand and the level's own
    // body stays null. These tests must therefore use the local body and not Sprite().
    SimpleLevel l;
    auto* kills = MakeKillCounter(l.w.scene());
    GameObject* coinTpl = MakeTemplate(l.w.engine(), "Coin");
    coinTpl->AddComponent<CoinController>();
    GameObject* body = l.w.Create("Chaser", {2, 2, 0});
    body->AddComponent<SpriteRenderer>();
    auto* chaser = body->AddComponent<Chaser>();
    chaser->coinPrefab = coinTpl;
    l.w.Frames(1);
    l.Touch(chaser, l.player);
    EXPECT_EQ(l.playerRec->Count("GetDamage"), 1);
    EXPECT_EQ(kills->killCounter, 1);
    EXPECT_EQ(CountLive(l.w.scene(), "Coin(Clone)"), 5);
    EXPECT_TRUE(body->destroyPending());
    // No frame has run since the fatal contact, so the chaser still exists and can be touched. A
    // repeated contact must not pay out again: still 1 kill and 5 coins.
    l.Touch(chaser, l.player);  // a second contact in the same step changes nothing
    EXPECT_EQ(kills->killCounter, 1);
    EXPECT_EQ(CountLive(l.w.scene(), "Coin(Clone)"), 5);
}

TEST(ChaserRam, ContactsDoNotRestartTheUprightCounterAndArrowsStick) {
    SimpleLevel l;
    GameObject* body = l.w.Create("Chaser", {2, 2, 0});
    auto* chaser = body->AddComponent<Chaser>();
    l.w.Frames(1);
    // A nonzero value makes a reset visible: had the contact restarted the counter, 12 would not
    // survive. The flag is expected to stay false as well.
    chaser->accomodateCont = 12;
    GameObject* arrow = l.w.Create("Arrow");
    arrow->tag = "Arrow";
    l.Touch(chaser, arrow);
    EXPECT_EQ(chaser->accomodateCont, 12);
    EXPECT_FALSE(chaser->accomodateFlag);
    EXPECT_EQ(arrow->parent(), body);
}

TEST(ChaserRam, ShotChaserShowsNumbersAndDiesAtHundred) {
    SimpleLevel l;
    GameObject* body = l.w.Create("Chaser");
    auto* chaser = body->AddComponent<Chaser>();
    l.w.Frames(1);
    chaser->GetDamage(60);
    EXPECT_FALSE(chaser->dying());
    // Plain and critical damage add up on one life total: 60 leaves the chaser alive, and 60 + 40
    // = 100 kills it.
    chaser->GetCritic(40);
    EXPECT_TRUE(chaser->dying());
}

}  // namespace
