// The parry shield against the game's real enemy shots and rockets: they turn back, spare the player and
// strike the enemies instead.
#include <gtest/gtest.h>

#include "abilities/parryButtonScript.h"
#include "enemies/EnemyBullet.h"
#include "enemies/RocketController.h"
#include "support/AbilityRig.h"

namespace {

// An enemy that records the criticals it takes.
class CriticProbe : public Component {
    SF_COMPONENT(CriticProbe, Component)
public:
    // Damage values in the order they arrive, so that a test can check both their number and their
    // size.
    std::vector<float> critics;
    void GetCritic(float damage) { critics.push_back(damage); }
    // Registers the method under its name, so that a message called GetCritic reaches it.
    static void Describe(ClassInfo<CriticProbe>& c) { c.Method("GetCritic", &CriticProbe::GetCritic); }
};

CriticProbe* AddEnemy(AbilityRig& rig, Vec2 at) {
    GameObject* e = rig.w.Create("Shooter", {at.x, at.y, 0});
    e->tag = "Enemy";
    e->AddComponent<BoxCollider2D>()->size = {1, 1};
    return e->AddComponent<CriticProbe>();
}

// A projectile flying from `at` toward the player at the origin, with a trigger collider like the game's.
template <class T>
T* Launch(AbilityRig& rig, const char* tag, Vec2 at, float speed) {
    GameObject* p = rig.w.Create(tag, {at.x, at.y, 0});
    p->tag = tag;
    // Turned by half a circle, the projectile points to negative x, from its place on the right
    // toward the origin.
    p->SetRotation(180);
    auto* body = p->AddComponent<Rigidbody2D>();
    body->bodyType = static_cast<int>(BodyType::Kinematic);
    auto* area = p->AddComponent<CircleCollider2D>();
    area->radius = 0.2f;
    area->isTrigger = true;
    T* shot = p->AddComponent<T>();
    // A reflected hit is expected to deal twice this, hence the 8 in the tests.
    shot->damage = 4;
    shot->speed = speed;
    return shot;
}

// The player at 0, the shot in between and the enemy at x = 9 stand on one line, so a shot sent
// straight back meets the enemy. The shield goes up after the start, once the button is set up.
struct Fight {
    AbilityRig rig{true};
    parryButtonScript* parry = nullptr;
    CriticProbe* enemy = nullptr;

    explicit Fight(bool shield) {
        parry = rig.AddButton<parryButtonScript>("ParryButton");
        enemy = AddEnemy(rig, {9, 0});
        rig.Start();
        if (shield) parry->AbilityON();
    }
};

// The shot needs at most 5 / 8 = 0.63 s to reach the player, well within the shield's 1.5 s.
// Without a shield the player drops to 2 and the enemy takes nothing; with it the player keeps 3
// and the enemy takes one critical of 8.
TEST(ParryReflection, AnEnemyShotTurnsBackSparesThePlayerAndStrikesAnEnemy) {
    for (bool shield : {false, true}) {
        SCOPED_TRACE(shield ? "shield up" : "no shield");
        Fight f(shield);
        auto* shot = Launch<EnemyBullet>(f.rig, "EnemyBullet", {5, 0}, 8);
        f.rig.w.Frames(3);
        ASSERT_LT(shot->rb->velocity().x, 0) << "flying at the player";
        f.rig.w.Seconds(2);
        EXPECT_EQ(shot->isParried, shield);
        EXPECT_EQ(f.rig.pc->health, shield ? 3 : 2);
        if (shield) {
            EXPECT_EQ(f.enemy->critics, std::vector<float>{8}) << "twice its damage, as a critical";
            EXPECT_EQ(f.rig.log->Count("AudioManager", "parryy"), 1);
        } else {
            EXPECT_TRUE(f.enemy->critics.empty());
        }
    }
}

TEST(ParryReflection, AParriedShotInsideTheShieldIsNotTurnedTwice) {
    Fight f(true);
    auto* shot = Launch<EnemyBullet>(f.rig, "EnemyBullet", {3, 0}, 8);
    // Twelve frames are 0.4 s, or 3.2 units at speed 8: enough to reach the shield from x = 3 and
    // be on the way out.
    f.rig.w.Frames(12);
    ASSERT_TRUE(shot->isParried);
    const float vx = shot->rb->velocity().x;
    EXPECT_GT(vx, 0) << "on its way back";
    // Sent by hand as a second contact. Reversing again would send the shot back at the player, so
    // the speed must stay as it is.
    SendMessage(shot->gameObject(), "Parried");
    EXPECT_EQ(shot->rb->velocity().x, vx);
}

TEST(ParryReflection, ARocketHomesBackOnItsShooterAndSparesThePlayer) {
    for (bool shield : {false, true}) {
        SCOPED_TRACE(shield ? "shield up" : "no shield");
        Fight f(shield);
        auto* rocket = Launch<RocketController>(f.rig, "Rocket", {5, 0}, 6);
        rocket->rotateSpeed = 200;
        // The target of the way back: a parried rocket steers toward its shooter, where a plain
        // shot just reverses.
        rocket->shooter = f.enemy->gameObject();
        f.rig.w.Seconds(2);
        EXPECT_EQ(rocket->isParried, shield);
        EXPECT_EQ(f.rig.pc->health, shield ? 3 : 2);
        EXPECT_EQ(f.enemy->critics, shield ? std::vector<float>{8} : std::vector<float>{});
    }
}

TEST(ParryReflection, RocketsSpareThePlayerWhileAShieldCopyExistsEvenUnparried) {
    // Rockets find the shield by its copy's name; one that slips past the bubble still does no harm.
    for (bool named : {false, true}) {
        SCOPED_TRACE(named ? "a shield copy exists" : "no shield");
        Fight f(false);
        // An empty object with nothing but the name: it has no collider or script that could
        // parry, so isParried stays false and the name alone has to spare the player.
        if (named) f.rig.w.Create("Parry Shield(Clone)");
        auto* rocket = Launch<RocketController>(f.rig, "Rocket", {3, 0}, 6);
        // 3 units at speed 6 take half a second, so the rocket has reached the player by the time
        // health is read.
        f.rig.w.Seconds(1);
        EXPECT_FALSE(rocket->isParried);
        EXPECT_EQ(f.rig.pc->health, named ? 3 : 2);
    }
}

}  // namespace
