// The parry shield's side: what enters its trigger and is told "Parried".
#include <gtest/gtest.h>

#include "abilities/parryButtonScript.h"
#include "support/AbilityRig.h"

namespace {

// Counts the "Parried" messages an enemy projectile receives.
class ParriedProbe : public Component {
    SF_COMPONENT(ParriedProbe, Component)
public:
    int parried = 0;
    void Parried() { ++parried; }
    static void Describe(ClassInfo<ParriedProbe>& c) { c.Method("Parried", &ParriedProbe::Parried); }
};

// A small moving body with a trigger-free collider, flying at `velocity`.
ParriedProbe* Projectile(AbilityRig& rig, const char* tag, Vec2 at, Vec2 velocity) {
    GameObject* p = rig.w.Create(std::string(tag) + "Shot", {at.x, at.y, 0});
    p->tag = tag;
    auto* body = p->AddComponent<Rigidbody2D>();
    body->bodyType = static_cast<int>(BodyType::Kinematic);
    body->SetVelocity(velocity);
    p->AddComponent<CircleCollider2D>()->radius = 0.2f;
    return p->AddComponent<ParriedProbe>();
}

TEST(ParryShield, EnemyShotsAndRocketsEnteringItAreParriedOnce) {
    struct Case {
        const char* tag;
        int parried;
    };
    for (Case c : {Case{"EnemyBullet", 1}, Case{"Rocket", 1}, Case{"Enemy", 0}, Case{"Untagged", 0}}) {
        SCOPED_TRACE(c.tag);
        AbilityRig rig(true);
        auto* parry = rig.AddButton<parryButtonScript>("ParryButton");
        rig.Start();
        ParriedProbe* shot = Projectile(rig, c.tag, {6, 0}, {-6, 0});
        parry->AbilityON();
        rig.w.Seconds(1.2f);  // in through the shield's edge, through the middle and out
        EXPECT_EQ(shot->parried, c.parried);
    }
}

TEST(ParryShield, NothingIsParriedOnceTheShieldIsGone) {
    AbilityRig rig(true);
    auto* parry = rig.AddButton<parryButtonScript>("ParryButton");
    rig.Start();
    ParriedProbe* shot = Projectile(rig, "EnemyBullet", {12, 0}, {-4, 0});
    parry->AbilityON();
    rig.w.Seconds(3);  // reaches the player after the 1.5 s shield
    EXPECT_EQ(shot->parried, 0);
}

TEST(ParryShield, TheShieldMovesWithThePlayer) {
    AbilityRig rig(true);
    auto* parry = rig.AddButton<parryButtonScript>("ParryButton");
    rig.Start();
    parry->AbilityON();
    rig.player->SetPosition({5, 5, 0});
    rig.w.Frames(1);
    GameObject* shield = rig.w.scene().Find("Parry Shield(Clone)");
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->position(), rig.player->position());
}

}  // namespace
