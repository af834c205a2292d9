// A boss that exists only in this file: its kind, one registration line and an armed enemy that the
// kind claims. Its hooks are called at their points, the health-gone hook replaces the frame update,
// and the death it inherits from BossKind runs the bosses' shared death sequence. What one engine
// registers stays in that engine.
#include "arena/KillCounter.h"
#include "bosses/BossKind.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bosses/Register.h"
#include "enemies/FighterKinds.h"
#include "enemies/ShooterBullet.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EnemyTestKit.h"
#include "support/PhysicsWorldFixture.h"

namespace {

// The ninth boss: the armed enemy named "Boss9" with isBoss. It writes down what its hooks saw.
class Boss9 : public BossKind {
public:
    explicit Boss9(std::vector<std::string>& calls) : calls_(calls) {}
    std::string_view name() const override { return "Boss9"; }
    bool Has(const Enemy& enemy) const override {
        return enemy.isBoss && Armed(enemy) && enemy.gameObject()->name == "Boss9";
    }
    void Begin(ShooterBullet& self) override {
        calls_.push_back("begin");
        self.StartRoutine(Attack(self));
    }
    void Start(ShooterBullet&) override { calls_.push_back("start"); }
    void Shape(const ShooterBullet&, FighterTraits& traits) const override { traits.countsAim = false; }
    void Hit(Enemy&, float damage) override { calls_.push_back("hit " + std::to_string(int(damage))); }
    void HealthGone(ShooterBullet&) override {
        if (calls_.back() != "health gone") calls_.push_back("health gone");
    }

private:
    Routine Attack(ShooterBullet& self) {
        co_await Wait(1);
        calls_.push_back("attack at " + std::to_string(int(self.health)));
    }
    std::vector<std::string>& calls_;
};

class OwnBoss : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterBossComponents(w.engine().registry());
        FighterKinds::Of(w.engine()).Add(std::make_unique<Boss9>(calls));  // the one registration line
        audio = MakeRecorder(w.scene(), "AudioManager");
        portal = MakeKillCounter(w.scene());
        coinTpl = MakeTemplate(w.engine(), "Coin");
    }
    ShooterBullet* MakeBoss(PhysicsTestWorld& world, const std::string& name) {
        GameObject* o = world.Create(name, {0, 0, 0});
        o->tag = "Enemy";
        o->AddComponent<SpriteRenderer>();
        auto* s = o->AddComponent<ShooterBullet>();
        s->isBoss = true;
        s->health = 100;
        s->coinPrefab = coinTpl;
        s->startAimInt = 5;
        s->aimSpeed = 1;
        return s;
    }

    PhysicsTestWorld w;
    std::vector<std::string> calls;
    EnemyRecorder* audio = nullptr;
    KillCounter* portal = nullptr;
    GameObject* coinTpl = nullptr;
};

TEST_F(OwnBoss, ItsHooksRunAtTheirPointsAndItsTraitsHoldTheCounter) {
    ShooterBullet* boss = MakeBoss(w, "Boss9");
    w.Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "start"}));
    EXPECT_FALSE(boss->traits().countsAim);
    EXPECT_TRUE(boss->traits().turnsGun);
    w.Frames(10);
    EXPECT_EQ(boss->cont, 0) << "the kind switched the aim counter off";
    boss->GetDamage(30);
    w.Seconds(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "start", "hit 30", "attack at 70"}));
}

TEST_F(OwnBoss, AnEnemyItDoesNotClaimIsLeftAlone) {
    ShooterBullet* other = MakeBoss(w, "Boss10");
    w.Frames(1);
    EXPECT_GT(other->cont, 0) << "its aim counter runs";
    other->GetDamage(30);
    w.Seconds(1.5f);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(other->traits().countsAim);
}

TEST_F(OwnBoss, ItDiesThroughTheSharedBossDeath) {
    ShooterBullet* boss = MakeBoss(w, "Boss9");
    w.Frames(1);
    boss->GetDamage(100);
    EXPECT_TRUE(boss->dying());
    EXPECT_TRUE(boss->IsRoutineRunning("BossDeath"));
    EXPECT_EQ(portal->killCounter, 1);
    EXPECT_EQ(audio->Count("Die1"), 0) << "the plain death did not run";
    w.Frames(1);
    EXPECT_EQ(calls.back(), "health gone");
    w.Seconds(3);
    EXPECT_EQ(CountLive(w.scene(), "Boss9"), 1) << "the sequence takes its time";
    EXPECT_GT(CountLive(w.scene(), "Coin(Clone)"), 1);
    w.Seconds(6);
    EXPECT_EQ(CountLive(w.scene(), "Boss9"), 0);
    EXPECT_EQ(audio->Count("Die1"), 1);
    EXPECT_EQ(audio->Count("BossRIP"), 1);
}

TEST_F(OwnBoss, WhatOneEngineRegistersStaysInIt) {
    PhysicsTestWorld other;
    RegisterBossComponents(other.engine().registry());
    EXPECT_NE(FighterKinds::Of(w.engine()).Find("Boss9"), nullptr);
    EXPECT_EQ(FighterKinds::Of(other.engine()).Find("Boss9"), nullptr);
    ShooterBullet* boss = MakeBoss(other, "Boss9");
    other.Frames(1);
    boss->GetDamage(10);
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(boss->kinds().size(), 1u);
    EXPECT_EQ(boss->kinds()[0]->name(), "Boss") << "only the plain boss kind";
}

TEST_F(OwnBoss, AReplacedKindKeepsServingTheEnemiesThatStartedWithIt) {
    ShooterBullet* boss = MakeBoss(w, "Boss9");
    w.Frames(1);
    std::vector<std::string> later;
    FighterKinds::Of(w.engine()).Add(std::make_unique<Boss9>(later));
    EXPECT_EQ(FighterKinds::Of(w.engine()).Find("Boss9")->name(), "Boss9");
    boss->GetDamage(100);  // hits and deaths ask the kinds anew: the replacement answers
    EXPECT_EQ(later, std::vector<std::string>{"hit 100"});
    EXPECT_TRUE(boss->IsRoutineRunning("BossDeath"));
    w.Frames(1);  // the frame update calls the kinds of the start-up: the old one, still alive
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "start", "health gone"}));
}

}  // namespace
