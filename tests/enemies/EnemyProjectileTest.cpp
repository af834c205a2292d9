/*
 * Fires bullets, shells and rockets in a physics world and checks whom they hurt, what a parry
 * changes and when they vanish. The fixture lines up its targets on the x axis, with the enemy at
 * -20, the player at 0 and a wall at 30, and a shot with rotation 0 flies toward positive x.
 * Builders create a shot with its trigger shape and fields, then a test steps the frames. Hits are
 * read from recorders on the targets, from copies of the spark and from the shot's own state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/EnemyBullet.h"
#include "enemies/RocketController.h"
#include "enemies/shotgun3Script.h"
#include "arena/BoxScript.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "support/EnemyTestKit.h"
#include "support/PhysicsWorldFixture.h"

namespace {

// Stands in for the player's parry shield: it sends "Parried" to what it touches, as the shield does.
class ParryFixture : public Component {
    SF_COMPONENT(ParryFixture, Component)
public:
    // The tag check keeps "Parried" away from the player, the enemy and walls. The message goes
    // out by name, so bullets and rockets need no common base class here.
    void OnTriggerEnter2D(Collider2D& other) override {
        const std::string& tag = other.gameObject()->tag;
        if (tag == "EnemyBullet" || tag == "Rocket") SendMessage(other.gameObject(), "Parried");
    }
};

class Shots : public ::testing::Test {
protected:
    void SetUp() override {
        audio = MakeRecorder(w.scene(), "AudioManager");
        camera = MakeRecorder(w.scene(), "Main Camera");
        player = w.Ball("Player", {0, 0}, 0.5f, BodyType::Kinematic);
        player->tag = "Player";
        pc = player->AddComponent<PlayerController>();
        // Its own updates stay off, but shots still read blinking and vanishMode from it, so a
        // test can set these states by hand.
        pc->SetEnabled(false);
        // Sits on the same object as the controller, so messages sent to the player are logged
        // here.
        playerLog = player->AddComponent<EnemyRecorder>();
        enemy = w.Ball("Foe", {-20, 0}, 0.5f, BodyType::Kinematic);
        enemy->tag = "Enemy";
        enemyLog = enemy->AddComponent<EnemyRecorder>();
        wall = w.Block("Wall", {30, 0}, {1, 20});
        wall->tag = "Wall";
        spark = MakeTemplate(w.engine(), "Spark");
    }
    EnemyBullet* Bullet(Vec2 at, float rotation, float speed) {
        GameObject* o = w.Create("Bullet", at);
        o->tag = "EnemyBullet";
        o->SetRotation(rotation);
        o->AddComponent<SpriteRenderer>();
        // Continuous detection for a fast, small shape: at speed 20 a bullet moves 0.4 units in
        // 0.02 s, as much as its own width.
        o->AddComponent<Rigidbody2D>()->bullet = true;
        auto* poly = o->AddComponent<PolygonCollider2D>();
        // As a trigger the shot reports what it overlaps without pushing it or being stopped by
        // it.
        poly->isTrigger = true;
        poly->points = {{-0.2f, -0.2f}, {0.2f, -0.2f}, {0.2f, 0.2f}, {-0.2f, 0.2f}};
        auto* b = o->AddComponent<EnemyBullet>();
        b->speed = speed;
        b->damage = 4;
        b->explosion = spark;
        return b;
    }
    // The name is a parameter so that a test with two rockets can tell them apart. Unlike Bullet,
    // it sets no explosion template, so rocket tests look at exploded() and the camera shake
    // instead of sparks.
    RocketController* Rocket(const std::string& name, Vec2 at, float rotation, float speed) {
        GameObject* o = w.Create(name, at);
        o->tag = "Rocket";
        o->SetRotation(rotation);
        o->AddComponent<SpriteRenderer>();
        o->AddComponent<Rigidbody2D>();
        auto* poly = o->AddComponent<PolygonCollider2D>();
        poly->isTrigger = true;
        poly->points = {{-0.3f, -0.2f}, {0.3f, -0.2f}, {0.3f, 0.2f}, {-0.3f, 0.2f}};
        auto* r = o->AddComponent<RocketController>();
        r->speed = speed;
        r->damage = 3;
        return r;
    }
    int Live(const char* name) { return CountLive(w.scene(), name); }

    PhysicsTestWorld w;
    EnemyRecorder* audio = nullptr;
    EnemyRecorder* camera = nullptr;
    GameObject* player = nullptr;
    PlayerController* pc = nullptr;
    EnemyRecorder* playerLog = nullptr;
    GameObject* enemy = nullptr;
    EnemyRecorder* enemyLog = nullptr;
    GameObject* wall = nullptr;
    GameObject* spark = nullptr;
};

// A bullet flying at the player, by the player's state.
struct PlayerHitCase {
    bool blinking;
    bool vanished;
    int hits;     // "GetDamage" the player receives
    int effects;  // impact effects copied
    bool spent;   // the bullet is spent on the player (else it flies on to the wall)
};

class BulletOnPlayer : public Shots, public ::testing::WithParamInterface<PlayerHitCase> {};

TEST_P(BulletOnPlayer, HurtsOnceMarksAndIsSpentByThePlayersState) {
    const PlayerHitCase c = GetParam();
    pc->blinking = c.blinking;
    pc->vanishMode = c.vanished;
    // At speed 20 the player is reached in about 0.25 s and the wall in about 1.75 s, so both fall
    // within the 60 frames.
    EnemyBullet* b = Bullet({-5, 0}, 0, 20);
    Ref<GameObject> alive = b->gameObject();
    w.Frames(60);  // 2 s: the player is 5 units away and the wall 35
    EXPECT_EQ(playerLog->Count("GetDamage"), c.hits);
    EXPECT_EQ(Live("Spark(Clone)"), c.effects);
    EXPECT_EQ(audio->Count("ShootCollision"), c.effects);
    // A spent bullet is hidden rather than destroyed at once, which is why b can still be read 2 s
    // in.
    EXPECT_EQ(b->hitted, c.spent);
    EXPECT_EQ(audio->Count("ShootEmane"), 1) << "the shot is heard once, in its first frame";
    if (c.spent) {
        EXPECT_FALSE(b->GetComponent<SpriteRenderer>()->enabled());
        EXPECT_NEAR(b->gameObject()->position().x, b->deathPosition.x, 1e-4) << "pinned where it struck";
    }
    // 2 s plus 5.1 s is 7.1 s, just past the bullet's lifetime. After this b must not be used.
    w.Seconds(5.1f);
    EXPECT_FALSE(alive) << "gone 7 s after its start";
}

// The blinking row still delivers GetDamage but makes no spark and no sound. In the vanished row
// the single effect comes from the wall.
INSTANTIATE_TEST_SUITE_P(Table, BulletOnPlayer,
                         ::testing::Values(PlayerHitCase{false, false, 1, 1, true},
                                           PlayerHitCase{true, false, 1, 0, true},
                                           // passes through and is spent on the wall behind
                                           PlayerHitCase{false, true, 0, 1, true}));

TEST_F(Shots, AParriedBulletFliesBackRedPassesThePlayerAndStrikesAnEnemyWithTwiceItsDamage) {
    GameObject* shield = w.Ball("Shield", {-3, 0}, 0.6f, BodyType::Kinematic, true);
    shield->AddComponent<ParryFixture>();
    EnemyBullet* b = Bullet({-8, 0}, 0, 15);
    // About 0.3 s to the shield at x = -3 and about 1.1 s back to the enemy at -20, within the 2 s
    // given.
    w.Frames(60);
    EXPECT_TRUE(b->isParried);
    EXPECT_EQ(b->GetComponent<SpriteRenderer>()->color, (Color{1, 0, 0, 1}));
    EXPECT_LT(b->gameObject()->localScale().x, 0) << "mirrored";
    EXPECT_EQ(audio->Count("parryy"), 1);
    EXPECT_EQ(playerLog->Count("GetDamage"), 0);
    // The recorder keeps arguments as text: the builder's damage of 4, doubled, is "8".
    EXPECT_EQ(enemyLog->Values("GetCritic"), std::vector<std::string>{"8"});
    EXPECT_EQ(camera->Values("ShakeMessage"), std::vector<std::string>{"10,2"});
    // A second parry changes nothing.
    const Vec2 v = b->rb->velocity();
    // Called directly; an unchanged velocity and sound count show that the bullet was not turned
    // round again.
    b->Parried();
    EXPECT_EQ(b->rb->velocity().x, v.x);
    EXPECT_EQ(audio->Count("parryy"), 1);
}

TEST_F(Shots, AnUnparriedBulletLeavesEnemiesAlone) {
    EnemyBullet* b = Bullet({-17, 0}, 180, 15);
    // Two thirds of a second at speed 15 is 10 units, so the bullet crosses the enemy 3 units away
    // and flies on.
    w.Frames(20);
    EXPECT_EQ(enemyLog->Count("GetCritic"), 0);
    EXPECT_FALSE(b->hitted);
}

TEST_F(Shots, AParriedSniperBossBulletIsReplacedByAParriedCopy) {
    GameObject* replacement = MakeTemplate(w.engine(), "BossReturn");
    replacement->AddComponent<EnemyBullet>()->speed = -30;
    // Speed 0 keeps the bullet in place, and y = 3 keeps it clear of the player.
    EnemyBullet* b = Bullet({-5, 3}, 0, 0);
    b->sniperBoss = true;
    b->SniperBossBullet = replacement;
    w.Frames(1);
    b->Parried();
    EXPECT_FALSE(b->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_EQ(Live("BossReturn(Clone)"), 0);
    // The original is hidden at once, but the copy appears a little later, so the count is 0
    // before this wait and 1 after it.
    w.Seconds(0.2f);
    const auto copies = FindLive(w.scene(), "BossReturn(Clone)");
    ASSERT_EQ(copies.size(), 1u);
    auto* copy = copies[0]->GetComponent<EnemyBullet>();
    EXPECT_TRUE(copy->isParried);
    // The template was given no damage, so the 4 has been carried over from the replaced bullet.
    EXPECT_EQ(copy->damage, 4);
    EXPECT_LT(copies[0]->localScale().x, 0);
}

TEST_F(Shots, AShellHandsItsDamageToEachOfItsBullets) {
    GameObject* shell = w.Create("Shell", {5, 5});
    auto* script = shell->AddComponent<shotgun3Script>();
    script->damage = 7;
    std::vector<EnemyBullet*> bullets;
    for (int i = 0; i < 3; ++i) {
        GameObject* child = w.Create("B" + std::to_string(i), {5, 5, 0}, shell);
        bullets.push_back(child->AddComponent<EnemyBullet>());
    }
    // The shell is told its bullets through these three fields, which must be set before the first
    // frame, when the damage is passed on.
    script->bullet1 = bullets[0]->gameObject();
    script->bullet2 = bullets[1]->gameObject();
    script->bullet3 = bullets[2]->gameObject();
    w.Frames(1);
    for (EnemyBullet* b : bullets) EXPECT_EQ(b->damage, 7);
}

TEST_F(Shots, ARocketHomesOnThePlayerExplodesOnceAndGoesFiveSecondsLater) {
    // Flying straight from here the rocket would pass 6 units above the player, so a hit proves
    // that it turned.
    RocketController* r = Rocket("R", {-6, 6}, 0, 6);
    r->rotateSpeed = 300;
    Ref<GameObject> alive = r->gameObject();
    w.Frames(90);
    EXPECT_EQ(playerLog->Count("GetDamage"), 1) << "it turned toward the player and struck";
    EXPECT_TRUE(r->exploded());
    EXPECT_EQ(camera->Values("ShakeMessage"), std::vector<std::string>{"15,5"});
    // An explicit second call on the spent rocket: the shake count must stay at 1.
    r->Exploit();
    EXPECT_EQ(camera->Count("ShakeMessage"), 1) << "an exploded rocket does not explode again";
    w.Seconds(5.2f);
    EXPECT_FALSE(alive);
}

TEST_F(Shots, ARocketWithoutAuxSteersFor249UpdatesThenFliesStraight) {
    // Far away and almost still, so nothing is struck during the 250 updates.
    RocketController* r = Rocket("R", {-100, 100}, 0, 0.01f);
    r->rotateSpeed = 100;
    w.Frames(249);
    EXPECT_NE(r->rb->angularVelocity(), 0);
    // cont reaches 250 in this update, and that is the one that stops the turning.
    w.Frames(1);
    EXPECT_EQ(r->cont, 250);
    EXPECT_EQ(r->rb->angularVelocity(), 0);
}

TEST_F(Shots, ThePlayersParryShieldKeepsARocketFromHurtingAndTurnsItOnItsShooter) {
    // A bare object with a name and nothing else; the parry itself comes from the fixture shield
    // below.
    GameObject* shieldMark = w.Create("Parry Shield(Clone)");
    (void)shieldMark;
    GameObject* shield = w.Ball("Shield", {-3, 0}, 0.6f, BodyType::Kinematic, true);
    shield->AddComponent<ParryFixture>();
    RocketController* r = Rocket("R", {-8, 0}, 0, 8);
    // Gives the parried rocket something to home on.
    r->shooter = enemy;
    w.Frames(90);
    EXPECT_TRUE(r->isParried);
    EXPECT_TRUE(r->invulnerable);
    EXPECT_EQ(r->speed, 50);
    EXPECT_EQ(playerLog->Count("GetDamage"), 0);
    // Twice the builder's rocket damage of 3.
    EXPECT_EQ(enemyLog->Values("GetCritic"), std::vector<std::string>{"6"}) << "homed on its shooter";
}

// Either flag lets both rockets through, so the explosions come in pairs: 2 or 0.
struct RocketPairCase {
    bool firstPasses, secondPasses;
    int explosions;
};

class RocketPairs : public Shots, public ::testing::WithParamInterface<RocketPairCase> {};

TEST_P(RocketPairs, RocketsExplodeEachOtherUnlessEitherPassesThrough) {
    const RocketPairCase c = GetParam();
    LogCapture log;
    RocketController* a = Rocket("A", {10, 10}, 0, 4);
    // They start 4 units apart and close at 8 units per second, so they meet within the first half
    // of the 30 frames. At y = 10 the player is out of the way.
    RocketController* b = Rocket("B", {14, 10}, 180, 4);
    a->rocketCollisionBetween = c.firstPasses;
    b->rocketCollisionBetween = c.secondPasses;
    // An untouched aux lets steering run until count 250; an offset of -250 uses that up from the
    // start.
    a->aux = b->aux = -250;  // flying straight: no homing on the player
    w.Frames(30);
    EXPECT_EQ(int(a->exploded()) + int(b->exploded()), c.explosions);
}

// Both one-sided rows are needed, since they show that it does not matter which of the two carries
// the flag.
INSTANTIATE_TEST_SUITE_P(Table, RocketPairs,
                         ::testing::Values(RocketPairCase{false, false, 2}, RocketPairCase{true, false, 0},
                                           RocketPairCase{false, true, 0}));

// Enemy shots break the breakable boxes they strike, as the player's do; a plain wall only stops them.
struct BoxHitCase {
    bool rocket;  // a rocket, else a bullet
    bool box;     // the wall in the way is a breakable box
};

class ShotIntoWall : public Shots, public ::testing::WithParamInterface<BoxHitCase> {};

TEST_P(ShotIntoWall, BreaksTheBoxItStrikesAndLeavesAPlainWallStanding) {
    const BoxHitCase c = GetParam();
    // Stands between the shot at x = -12 and the player at 0. Its near face at -6.5 is 5.5 units
    // away, about 0.3 s for the bullet and 0.55 s for the rocket.
    GameObject* block = w.Block("Crate", {-6, 0}, {1, 4});
    block->tag = "Wall";
    BoxScript* box = c.box ? block->AddComponent<BoxScript>() : nullptr;
    // Logs SendCollision on the block itself, so a plain wall can be shown to receive none.
    EnemyRecorder* blockLog = block->AddComponent<EnemyRecorder>();
    if (c.rocket) {
        RocketController* r = Rocket("R", {-12, 0}, 0, 10);
        r->aux = -250;  // flying straight at the crate
    } else {
        Bullet({-12, 0}, 0, 20);
    }
    w.Frames(30);
    EXPECT_EQ(blockLog->Count("SendCollision"), c.box ? 1 : 0);
    EXPECT_EQ(playerLog->Count("GetDamage"), 0) << "the crate stood between the shot and the player";
    // box is null in the plain wall cases, where there is nothing to break.
    if (box) {
        EXPECT_FALSE(box->whole()) << "the box broke";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ShotIntoWall,
                         ::testing::Values(BoxHitCase{false, true}, BoxHitCase{false, false},
                                           BoxHitCase{true, true}, BoxHitCase{true, false}));

}  // namespace
