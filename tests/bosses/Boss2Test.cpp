// Boss 2, the machine-gunner: its burst phases, the long burst's timing and warning, and the thinning
// of its shot sounds, played frame by frame on a gunner that faces the player across open ground.
#include "bosses/Boss2.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "enemies/EnemyBullet.h"
#include "enemies/FighterKinds.h"
#include "enemies/ShooterBullet.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EnemyTestKit.h"
#include "support/PhysicsWorldFixture.h"

namespace {

// One burst as the gunner fired it: how many shots, the frames between them, and the boss2Cont it ended on.
// Whether each shot, in order, kept its sound; filled by a kind added after the boss's own.
std::vector<bool> gShots;

class ShotRecorder : public FighterKind {
public:
    std::string_view name() const override { return "test-shots"; }
    bool Has(const Enemy&) const override { return true; }
    void Shot(ShooterBullet&, ShooterShot& shot) override {
        auto* bullet = shot.copy ? shot.copy->GetComponent<EnemyBullet>() : nullptr;
        gShots.push_back(bullet && bullet->MakeEmane);
    }
};

struct Burst {
    int shots = 0;
    std::vector<int> gaps;
    int aimSpeed = 0;  // the stage time while it was fired
    int endCont = 0;
};

class Boss2Gunner : public ::testing::Test {
protected:
    void SetUp() override {
        FighterKinds& kinds = FighterKinds::Of(w.engine());
        kinds.Add(std::make_unique<Boss2>());
        kinds.Add(std::make_unique<ShotRecorder>());
        gShots.clear();
        GameObject* player = w.Ball("Player", {12, 0});
        player->tag = "Player";
        GameObject* o = w.Create("Boss2", {0, 0, 0});
        o->tag = "Enemy";
        o->AddComponent<SpriteRenderer>();
        GameObject* pivot = w.Create("Gun", {}, o);
        GameObject* gun = w.Create("Pistol", {}, pivot);
        GameObject* muzzle = w.Create("FirePoint", {1, 0, 0}, gun);
        GameObject* warning = w.Create("Warning", {}, o);
        warningPS = warning->AddComponent<ParticleSystem>();
        warningPS->playOnAwake = false;
        boss = o->AddComponent<ShooterBullet>();
        boss->health = 1000;
        boss->isBoss2 = true;
        boss->pistolContainer = pivot;
        boss->pistol = gun;
        boss->firePoint = muzzle;
        boss->boss2PS = warningPS;
        boss->damage = 1;
        boss->startAimInt = 10;
        boss->aimSpeed = 8;
        boss->machinegunCont = 1;
        boss->machinegunCant = 2;
        GameObject* shot = MakeTemplate(w.engine(), "Shot");
        shot->AddComponent<EnemyBullet>();
        boss->bulletPrefab = shot;
    }

    // Runs frames until `count` more bursts have ended, noting every shot's frame and sound.
    std::vector<Burst> Bursts(int count) {
        std::vector<Burst> bursts(1);
        int lastShotFrame = -1;
        int lastCont = boss->boss2Cont;
        for (int frame = 0; frame < 30 * 600 && static_cast<int>(bursts.size()) <= count; ++frame) {
            const int aim = boss->aimSpeed;
            const size_t before = gShots.size();
            w.Frames(1);
            for (size_t i = before; i < gShots.size(); ++i) {
                Burst& b = bursts.back();
                if (b.shots > 0) b.gaps.push_back(frame - lastShotFrame);
                ++b.shots;
                b.aimSpeed = aim;
                lastShotFrame = frame;
            }
            if (boss->boss2Cont != lastCont) {
                bursts.back().endCont = boss->boss2Cont;
                lastCont = boss->boss2Cont;
                bursts.emplace_back();
            }
        }
        bursts.pop_back();
        return bursts;
    }

    PhysicsTestWorld w;
    ShooterBullet* boss = nullptr;
    ParticleSystem* warningPS = nullptr;
};

TEST_F(Boss2Gunner, ThreeNormalBurstsThenOneLongOneThenTwoToFourNormalOnes) {
    const std::vector<Burst> bursts = Bursts(16);
    ASSERT_EQ(bursts.size(), 16u);
    // From boss2Cont 0: three bursts of two, then one of 22 at half the stage time.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bursts[i].shots, 2) << "burst " << i;
        EXPECT_EQ(bursts[i].aimSpeed, 8) << "burst " << i;
        EXPECT_EQ(bursts[i].endCont, i + 1);
    }
    EXPECT_EQ(bursts[3].shots, 22);
    EXPECT_EQ(bursts[3].aimSpeed, 4);
    // After every long burst the count restarts from -1, 0 or 1, so two to four normal bursts follow.
    int normalsInARow = 0;
    int longs = 0;
    for (size_t i = 4; i < bursts.size(); ++i) {
        SCOPED_TRACE("burst " + std::to_string(i));
        if (bursts[i].shots == 22) {
            EXPECT_GE(normalsInARow, 2);
            EXPECT_LE(normalsInARow, 4);
            EXPECT_EQ(bursts[i].aimSpeed, 4);
            normalsInARow = 0;
            ++longs;
        } else {
            EXPECT_EQ(bursts[i].shots, 2);
            EXPECT_EQ(bursts[i].aimSpeed, 8) << "the stage time is back after the long burst";
            ++normalsInARow;
        }
        if (bursts[i - 1].shots == 22) {
            EXPECT_GE(bursts[i - 1].endCont, -1);
            EXPECT_LE(bursts[i - 1].endCont, 1);
        }
    }
    EXPECT_GE(longs, 2);
}

TEST_F(Boss2Gunner, BurstShotsComeOneStageTimeLessOneFrameApart) {
    const std::vector<Burst> bursts = Bursts(4);
    ASSERT_EQ(bursts.size(), 4u);
    for (int gap : bursts[0].gaps) EXPECT_EQ(gap, 7);
    ASSERT_EQ(bursts[3].gaps.size(), 21u);
    for (int gap : bursts[3].gaps) EXPECT_EQ(gap, 3) << "the long burst at the halved stage time";
}

TEST_F(Boss2Gunner, AnOddStageTimeLosesOneFrameAtEachLongBurst) {
    boss->aimSpeed = 7;
    const std::vector<Burst> bursts = Bursts(5);
    ASSERT_EQ(bursts.size(), 5u);
    EXPECT_EQ(bursts[3].aimSpeed, 3);
    EXPECT_EQ(bursts[4].aimSpeed, 6);
    EXPECT_EQ(bursts[4].shots, 2) << "the shot count is back too";
}

TEST_F(Boss2Gunner, TheWarningPlaysFromTheSecondAimStageOfTheLongBurstUntilItEnds) {
    std::vector<Burst> bursts = Bursts(3);
    ASSERT_EQ(boss->boss2Cont, 3) << "the long burst is next";
    EXPECT_FALSE(warningPS->isEmitting()) << "no warning during normal bursts";
    // The next aim: stage 1 at startAimInt, stage 2 one stage time later.
    while (boss->cont != boss->startAimInt) w.Frames(1);
    EXPECT_FALSE(warningPS->isEmitting()) << "not yet at the first stage";
    w.Frames(boss->aimSpeed);
    EXPECT_TRUE(warningPS->isEmitting()) << "from the second stage";
    bursts = Bursts(1);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0].shots, 22);
    EXPECT_FALSE(warningPS->isEmitting()) << "stopped when the long burst ends";
}

TEST_F(Boss2Gunner, OnlyEveryFourthShotOfTheLongBurstIsHeard) {
    const std::vector<Burst> bursts = Bursts(5);
    ASSERT_EQ(bursts.size(), 5u);
    int index = 0;  // shots fired so far, counted as the gunner counts them
    for (size_t b = 0; b < bursts.size(); ++b) {
        for (int s = 0; s < bursts[b].shots; ++s, ++index) {
            const bool heard = gShots[index];
            if (b == 3) {
                EXPECT_EQ(heard, (index + 1) % 4 == 0) << "long-burst shot " << index + 1;
            } else {
                EXPECT_TRUE(heard) << "normal-burst shot " << index + 1;
            }
        }
    }
}

TEST_F(Boss2Gunner, AGunnerWithoutTheFlagKeepsItsBursts) {
    boss->isBoss2 = false;
    const std::vector<Burst> bursts = Bursts(5);
    ASSERT_EQ(bursts.size(), 5u);
    for (const Burst& b : bursts) {
        EXPECT_EQ(b.shots, 2);
        EXPECT_EQ(b.aimSpeed, 8);
    }
    EXPECT_FALSE(warningPS->isEmitting());
}

}  // namespace
