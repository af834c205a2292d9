// The spear boss: its bar, the vanish and teleport, the side volley every fourth vanish, the three spear
// attacks read from the spears it throws, and the thinning of their sounds across attacks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bosses/Register.h"
#include "bosses/SpearBoss.h"
#include "enemies/EnemyBullet.h"
#include "enemies/ShooterBullet.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EnemyTestKit.h"
#include "support/MessageProbe.h"
#include "support/PhysicsWorldFixture.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

class DashRecorder : public Component {
    SF_COMPONENT(DashRecorder, Component)
public:
    int dashes = 0;
    void dashh() { ++dashes; }
    static void Describe(ClassInfo<DashRecorder>& c) { c.Method("dashh", &DashRecorder::dashh); }
};

struct Spear {
    float time;
    Vec3 at;
    float rotation;
    int layer;
    bool loud;
    float weaponRotation;  // the boss's weapon when it was thrown
};

// The boss in a battle zone from (4, 122) to (62, 154), a player at (33, 128).
struct SpearArena {
    explicit SpearArena(int seed, float health = 1500) {
        w.engine().random().Seed(seed);
        RegisterBossComponents(w.engine().registry());
        player = w.Create("Player", {33, 128, 0});
        player->tag = "Player";
        bar = w.Create("BossHealthContainer")->AddComponent<MessageProbe>();
        audio = w.Create("AudioManager")->AddComponent<DashRecorder>();
        GameObject* zone = w.Create("BattleZone", {33, 138, 0});
        w.Create("P1", {-29, -16, 0}, zone);
        w.Create("P2", {-29, 16, 0}, zone);
        w.Create("P4", {29, -16, 0}, zone);
        spearTpl = MakeTemplate(w.engine(), "Spear");
        spearTpl->AddComponent<EnemyBullet>();
        GameObject* o = w.Create("SpearBoss", {33, 145, 0});
        o->tag = "Enemy";
        o->AddComponent<SpriteRenderer>();
        GameObject* pivot = w.Create("Pivot", {}, o);
        weapon = w.Create("Spear", {0.6f, 0, 0}, pivot);
        weapon->AddComponent<SpriteRenderer>();
        boss = o->AddComponent<ShooterBullet>();
        boss->health = health;
        boss->isBoss = true;
        boss->isMelee = true;
        boss->isSpear = true;
        boss->weapon = weapon;
        boss->pistolContainer = pivot;
        boss->spearPrefab = spearTpl;
        boss->canFlip = false;
    }
    bool Visible() const { return boss->gameObject()->GetComponent<SpriteRenderer>()->enabled(); }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            w.Frames(1);
            now += kFrame;
            for (GameObject* s : FindLive(w.scene(), "Spear(Clone)")) {
                s->name = "Spear(Seen)";
                auto* bullet = s->GetComponent<EnemyBullet>();
                spears.push_back(
                    {now, s->position(), s->rotation(), s->layer, bullet->MakeEmane, weapon->rotation()});
                EXPECT_EQ(s->localScale(), Vec3(2.9f, 2.9f, 1));
            }
            const bool v = Visible();
            if (!v && wasVisible) vanishes.push_back(now);
            wasVisible = v;
        }
    }
    // The spears thrown between two vanishes, in groups (one group per attack or volley).
    std::vector<std::vector<Spear>> Groups() const {
        std::vector<std::vector<Spear>> out;
        size_t k = 0;
        for (size_t v = 0; v + 1 <= vanishes.size(); ++v) {
            const float end = v + 1 < vanishes.size() ? vanishes[v + 1] : 1e9f;
            std::vector<Spear> volley, attack;
            for (; k < spears.size() && spears[k].time < end; ++k) {
                (spears[k].layer == spearboss::kVolleyLayer ? volley : attack).push_back(spears[k]);
            }
            if (!volley.empty()) out.push_back(volley);
            if (!attack.empty()) out.push_back(attack);
        }
        return out;
    }

    PhysicsTestWorld w;
    GameObject* player = nullptr;
    MessageProbe* bar = nullptr;
    DashRecorder* audio = nullptr;
    GameObject* spearTpl = nullptr;
    GameObject* weapon = nullptr;
    ShooterBullet* boss = nullptr;
    std::vector<Spear> spears;
    std::vector<float> vanishes;
    bool wasVisible = true;
    float now = 0;
};

TEST(SpearBoss, TheBarGetsFifteenHundredWhateverItsHealth) {
    SpearArena a(1, 900);
    a.Run(kFrame);
    EXPECT_TRUE(a.boss->IsRoutineRunning("SpearBOSSCoroutine"));
    EXPECT_EQ(a.bar->log, std::vector<std::string>{"ActiveBar 1500"});
}

TEST(SpearBoss, FirstVanishesThreeTenthsOfASecondAfterItsStart) {
    SpearArena a(1);
    LogCapture log;
    a.Run(0.25f);
    EXPECT_TRUE(a.Visible());
    a.Run(0.1f);
    EXPECT_FALSE(a.Visible());
    EXPECT_FALSE(a.boss->gameObject()->GetComponent<Collider2D>() &&
                 a.boss->gameObject()->GetComponent<Collider2D>()->enabled());
    EXPECT_EQ(a.audio->dashes, 1);
    EXPECT_EQ(a.boss->boss4Cont, 1);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"walldetected"});
    // 1 s later it teleports (another dash), and shows itself 0.4 s after that.
    a.Run(1.05f);
    EXPECT_EQ(a.audio->dashes, 2);
    EXPECT_FALSE(a.Visible());
    a.Run(0.45f);
    EXPECT_TRUE(a.Visible());
}

class SpearSeeds : public ::testing::TestWithParam<int> {};

// Three vanishes lead to an attack each; the fourth brings the side volley first.
TEST_P(SpearSeeds, TheFourthVanishSendsTheSideVolleyWithTwoSpearsAtThePlayersRow) {
    SpearArena a(GetParam());
    std::vector<Spear> volley;
    std::vector<float> playerRows;
    while (a.now < 120 && volley.size() < 14) {
        // The player walks up and down, so the aimed spears show the row at their throw.
        a.player->SetPosition({33, 125 + 20 * std::fabs(std::sin(a.now)), 0});
        a.Run(kFrame);
        for (const Spear& s : a.spears) {
            if (s.layer == spearboss::kVolleyLayer && (volley.empty() || s.time > volley.back().time)) {
                volley.push_back(s);
                playerRows.push_back(a.player->position().y);
            }
        }
    }
    ASSERT_EQ(volley.size(), 14u);
    EXPECT_EQ(a.vanishes.size(), 4u) << "the volley follows the fourth vanish";
    for (size_t i = 0; i < volley.size(); ++i) {
        const Spear& s = volley[i];
        if (i > 0) {
            EXPECT_NEAR(s.time - volley[i - 1].time, 0.5f, 2 * kFrame) << "spear " << i;
        }
        const bool left = s.at.x == spearboss::kLeftEdgeX;
        EXPECT_TRUE(left || s.at.x == spearboss::kRightEdgeX);
        EXPECT_FLOAT_EQ(s.rotation, left ? 0.0f : 180.0f);
        if (i == 3 || i == 11) {
            EXPECT_NEAR(s.at.y, playerRows[i], 1e-3f) << "spear " << i + 1 << " flies at the player's row";
        } else {
            EXPECT_GE(s.at.y, spearboss::kVolleyRowLow);
            EXPECT_LE(s.at.y, spearboss::kVolleyRowHigh);
            EXPECT_EQ(s.at.y, std::floor(s.at.y));
        }
        EXPECT_TRUE(s.loud) << "the volley is not thinned";
    }
    EXPECT_EQ(a.boss->boss4Cont, 0);
}

// Each attack is one of three: 30 straight spears 0.15 s apart; a sweep of 40 spears 3 degrees apart
// over 117 degrees; or three narrow fans of 3 and two wide fans of 10 with an 18-degree gap.
TEST_P(SpearSeeds, EachAttackIsABarrageASweepOrFans) {
    SpearArena a(GetParam());
    a.Run(90);
    int attacks = 0;
    auto groups = a.Groups();
    groups.pop_back();  // the last may be cut off by the end of the run
    for (const auto& g : groups) {
        if (g.front().layer == spearboss::kVolleyLayer) continue;
        ++attacks;
        if (g.size() == 30) {
            for (size_t i = 1; i < g.size(); ++i) EXPECT_NEAR(g[i].time - g[i - 1].time, 0.15f, 2 * kFrame);
            for (const Spear& s : g) EXPECT_NEAR(s.rotation, s.weaponRotation, 1e-3f) << "straight";
        } else if (g.size() == 40) {
            const float step = g[1].rotation - g[0].rotation;
            EXPECT_NEAR(std::fabs(step), 3, 1e-3f);
            EXPECT_NEAR(std::fabs(g.back().rotation - g.front().rotation), 117, 1e-2f);
        } else if (g.size() == 3 * 3 + 2 * 10) {
            std::vector<float> offsets;
            for (const Spear& s : g) offsets.push_back(std::round(s.rotation - s.weaponRotation));
            const std::vector<float> narrow{-3, 0, 3};
            const std::vector<float> wide{-21, -18, -15, -12, -9, 9, 12, 15, 18, 21};
            std::vector<float> expected;
            for (int round = 0; round < 3; ++round) {
                expected.insert(expected.end(), narrow.begin(), narrow.end());
                if (round < 2) expected.insert(expected.end(), wide.begin(), wide.end());
            }
            EXPECT_EQ(offsets, expected);
        } else {
            ADD_FAILURE() << "an attack of " << g.size() << " spears";
        }
    }
    EXPECT_GE(attacks, 4);
}

// One spear in three keeps its sound, counted across attacks (the volley aside).
TEST_P(SpearSeeds, OneSpearInThreeIsHeardCountingAcrossAttacks) {
    SpearArena a(GetParam());
    a.Run(60);
    int n = 0;
    for (const Spear& s : a.spears) {
        if (s.layer == spearboss::kVolleyLayer) continue;
        ++n;
        EXPECT_EQ(s.loud, n % 3 == 0) << "spear " << n;
    }
    EXPECT_GT(n, 60);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SpearSeeds, ::testing::Values(1, 2, 3, 4));

TEST(SpearBoss, ItsRoutineStopsWhenItsHealthIsGone) {
    SpearArena a(1);
    a.Run(3);
    a.boss->health = 0;
    a.Run(kFrame);
    EXPECT_FALSE(a.boss->IsRoutineRunning("SpearBOSSCoroutine"));
    const size_t thrown = a.spears.size();
    a.Run(15);
    EXPECT_EQ(a.spears.size(), thrown);
}

// Where the boss reappears: inside the zone, or moved 10 units along one axis when it would land within
// 10 units of the player on both axes.
TEST(SpearBossTeleport, LandsInTheZoneAndNotOnThePlayer) {
    Random random(7);
    const Vec2 p1{4, 122}, p2{4, 154}, p4{62, 122};
    int shifted = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vec2 player{random.Range(4.0f, 62.0f), random.Range(122.0f, 154.0f)};
        const Vec2 at = spearboss::TeleportPoint(random, p1, p2, p4, player);
        const bool inside = at.x >= 4 && at.x <= 62 && at.y >= 122 && at.y <= 154;
        if (!inside) {
            ++shifted;
            // Outside only by a shift of 10 along one axis.
            const float overX = std::max(4 - at.x, at.x - 62), overY = std::max(122 - at.y, at.y - 154);
            EXPECT_LE(std::max(overX, overY), 10 + 1e-3f);
        }
    }
    EXPECT_GT(shifted, 0) << "points drawn near the player at the zone's edge can leave it";
    // A point right on the player moves away from it along exactly one axis.
    Random fixed(3);
    const Vec2 player{33, 138};
    for (int i = 0; i < 200; ++i) {
        const Vec2 at = spearboss::TeleportPoint(fixed, {33, 138}, {33, 138}, {33, 138}, player);
        const Vec2 d{std::fabs(at.x - player.x), std::fabs(at.y - player.y)};
        EXPECT_TRUE((d.x == 10 && d.y == 0) || (d.x == 0 && d.y == 10)) << d.x << ", " << d.y;
    }
}

}  // namespace
