// The sixth boss: its attack cycle read from the rockets it fires (red salvos, the ring of lights, the
// spin, the spiral), its moves between the three spots, the ring's order and the spin's sound thinning.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bosses/Boss6.h"
#include "bosses/Register.h"
#include "enemies/RocketController.h"
#include "enemies/ShooterBullet.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EnemyTestKit.h"
#include "support/MessageProbe.h"
#include "support/PhysicsWorldFixture.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

enum class Kind { Salvo, Big, Light, Spin, Spiral, Other };

struct Shot {
    float time;
    Kind kind;
    bool loud;
    RocketController* rocket;
    Vec3 from;  // where the boss stood
};

Kind KindOf(const RocketController& r) {
    if (r.speed == 80) return Kind::Light;
    if (r.speed == 50) return Kind::Spin;
    if (r.speed == 40) return Kind::Spiral;
    if (r.invulnerable && r.rocketCollisionBetween) return Kind::Big;
    if (r.invulnerable && r.damage == 50) return Kind::Salvo;
    return Kind::Other;
}

// The boss in the middle of the ring with its pivot, gun, muzzle and eight lights on their container,
// in a world of its own seeded with `seed`.
struct Boss6Arena {
    explicit Boss6Arena(int seed) {
        w.engine().random().Seed(seed);
        RegisterBossComponents(w.engine().registry());
        w.Create("Player", {33.5f, 120, 0})->tag = "Player";
        camera = w.Create("Main Camera")->AddComponent<MessageProbe>();
        rocketTpl = MakeTemplate(w.engine(), "Rocket6");
        rocketTpl->AddComponent<SpriteRenderer>();
        rocketTpl->AddComponent<RocketController>();
        GameObject* o = w.Create("BOSS6", {33.5f, 139.2f, 0});
        o->tag = "Enemy";
        o->AddComponent<SpriteRenderer>();
        o->AddComponent<Rigidbody2D>()->bodyType = static_cast<int>(BodyType::Kinematic);
        GameObject* pivot = w.Create("Launcher", {}, o);
        GameObject* gun = w.Create("Gun", {}, pivot);
        GameObject* muzzle = w.Create("FirePoint", {1, 0, 0}, gun);
        container = w.Create("BALContainer", {}, o);
        for (int i = 0; i < 8; ++i) {
            GameObject* light = w.Create("BAL" + std::to_string(i + 1), {}, container);
            light->SetLocalRotation(45.0f * i);
            lights.push_back(light);
        }
        boss = o->AddComponent<ShooterBullet>();
        boss->health = 1800;
        boss->isBoss = true;
        boss->isBoss6 = true;
        boss->rocket6 = rocketTpl;
        boss->pistolContainer = pivot;
        boss->pistol = gun;
        boss->firePoint = muzzle;
        boss->startAimInt = 1 << 30;
        boss->canFlip = false;
    }
    // Runs `seconds` of game time frame by frame, writing down every new rocket and every light that
    // comes on, in order.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            w.Frames(1);
            now += kFrame;
            for (GameObject* r : FindLive(w.scene(), "Rocket6(Clone)")) {
                r->name = "Rocket6(Seen)";  // objects are reused once destroyed, so mark what was counted
                auto* rocket = r->GetComponent<RocketController>();
                shots.push_back(
                    {now, KindOf(*rocket), rocket->MakeEmane, rocket, boss->gameObject()->position()});
            }
            for (size_t i = 0; i < lights.size(); ++i) {
                const bool on = lights[i]->activeSelf();
                if (on && !lit[i]) litOrder.push_back(static_cast<int>(i));
                lit[i] = on;
            }
        }
    }
    // The attacks in order, each as the kind of its first rocket and its rocket count, split where the
    // kind changes or a second passes without rockets.
    std::vector<std::pair<Kind, int>> Attacks() const {
        std::vector<std::pair<Kind, int>> out;
        float last = -10;
        for (const Shot& s : shots) {
            Kind k = s.kind == Kind::Big ? Kind::Light : s.kind;
            if (out.empty() || out.back().first != k || s.time - last > 1.3f) out.push_back({k, 0});
            if (s.kind != Kind::Big) ++out.back().second;
            last = s.time;
        }
        return out;
    }

    PhysicsTestWorld w;
    MessageProbe* camera = nullptr;
    GameObject* rocketTpl = nullptr;
    GameObject* container = nullptr;
    std::vector<GameObject*> lights;
    ShooterBullet* boss = nullptr;
    std::vector<Shot> shots;
    std::vector<int> litOrder;
    bool lit[8] = {true, true, true, true, true, true, true, true};
    float now = 0;
};

// A fixture over one arena; the seed can be changed before the first frame.
class Boss6 : public ::testing::Test {
protected:
    Boss6Arena a{1};
};

// The first seed, from 1 on, whose opening attack fires a rocket of that kind; null if none in `tries`.
std::unique_ptr<Boss6Arena> OpeningWith(Kind kind, int tries = 60) {
    for (int seed = 1; seed <= tries; ++seed) {
        auto arena = std::make_unique<Boss6Arena>(seed);
        arena->Run(6.2f);
        if (!arena->shots.empty() && arena->shots.front().kind == kind) return arena;
    }
    return nullptr;
}

TEST(Boss6Ring, IndicesWrapAroundTheEightLights) {
    struct Case {
        int index, d, next;
    };
    for (const Case& c :
         {Case{7, 1, 0}, Case{0, -1, 7}, Case{3, 1, 4}, Case{3, -1, 2}, Case{6, 1, 7}, Case{1, -1, 0}}) {
        EXPECT_EQ(boss6::NextRingIndex(c.index, c.d), c.next) << c.index << " " << c.d;
    }
    // A pass from 7 going up lights 7, 0, 1, ..., 6.
    std::vector<int> pass{7};
    while (pass.size() < 8) pass.push_back(boss6::NextRingIndex(pass.back(), 1));
    EXPECT_EQ(pass, (std::vector<int>{7, 0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(Boss6, TheLightsGoDarkAtOnceAndTheFirstRocketWaitsSixSeconds) {
    a.Run(kFrame);
    for (GameObject* l : a.lights) EXPECT_FALSE(l->activeSelf());
    a.Run(5.9f);
    EXPECT_TRUE(a.shots.empty());
    a.Run(0.2f);
    EXPECT_FALSE(a.shots.empty());
}

class Boss6Seeds : public ::testing::TestWithParam<int> {};

// From the phase count of 2: attack; attack, move, spiral; then attack; attack and move; attack; attack,
// move and spiral; so the spiral follows the 2nd, 6th, 10th... attack.
TEST_P(Boss6Seeds, TheCycleOfAttacksMovesAndSpirals) {
    Boss6Arena a(GetParam());
    a.Run(130);
    const auto attacks = a.Attacks();
    ASSERT_GE(attacks.size(), 8u);
    int normal = 0;
    for (size_t i = 0; i + 1 < attacks.size(); ++i) {  // the last one may be cut off by the end of the run
        const auto [kind, count] = attacks[i];
        if (kind == Kind::Spiral) {
            EXPECT_EQ(count, boss6::kSpiralRockets);
            EXPECT_EQ(normal % 4, 2) << "a spiral after attack " << normal;
            continue;
        }
        ++normal;
        switch (kind) {
            case Kind::Salvo:
                EXPECT_GE(count, 6) << "attack " << normal;
                EXPECT_LE(count, 8) << "attack " << normal;
                break;
            case Kind::Light:
                EXPECT_EQ(count, 5 * 8) << "five passes of eight lights";
                break;
            case Kind::Spin:
                EXPECT_EQ(count, boss6::kSpinSteps / 2);
                break;
            default:
                ADD_FAILURE() << "unexpected rockets in attack " << normal;
        }
        if (normal % 4 == 2) {
            EXPECT_EQ(attacks[i + 1].first, Kind::Spiral) << "after attack " << normal;
        }
    }
}

// The boss never fires on the way: every rocket leaves from one of the three spots (it starts on the
// middle one), and over a few seeds it uses the side spots too.
TEST_P(Boss6Seeds, ItFiresOnlyFromTheThreeSpots) {
    Boss6Arena a(GetParam());
    a.Run(130);
    for (const Shot& s : a.shots) {
        float nearest = 1e9f;
        for (const Vec3& spot : boss6::kSpots) nearest = std::min(nearest, (s.from - spot).xy().Length());
        ASSERT_LT(nearest, 0.5f) << "fired from " << s.from.x << ", " << s.from.y << " at " << s.time << " s";
    }
}

TEST(Boss6Moves, TheSideSpotsAreUsed) {
    std::set<int> used;
    for (int seed = 1; seed <= 6; ++seed) {
        Boss6Arena a(seed);
        a.Run(130);
        for (const Shot& s : a.shots) {
            for (int i = 0; i < 3; ++i) {
                if ((s.from - boss6::kSpots[i]).xy().Length() < 0.5f) used.insert(i);
            }
        }
    }
    EXPECT_EQ(used, (std::set<int>{0, 1, 2}));
}

INSTANTIATE_TEST_SUITE_P(Seeds, Boss6Seeds, ::testing::Values(1, 2, 3, 4, 5, 6));

TEST(Boss6Salvo, IsRedHeavyAndNotStoppedByWalls) {
    auto a = OpeningWith(Kind::Salvo);
    ASSERT_NE(a, nullptr) << "no seed opened with a salvo";
    a->Run(9);
    int salvo = 0;
    for (const Shot& s : a->shots) {
        if (s.kind != Kind::Salvo) continue;
        ++salvo;
        RocketController& r = *s.rocket;
        EXPECT_EQ(r.damage, 50);
        EXPECT_GE(r.speed, 10);
        EXPECT_LE(r.speed, 19);
        EXPECT_TRUE(r.invulnerable);
        EXPECT_FALSE(r.rocketCollisionBetween);
        EXPECT_EQ(r.shooter.get(), a->boss->gameObject());
        EXPECT_EQ(r.gameObject()->GetComponent<SpriteRenderer>()->color, Color(1, 0, 0, 1));
    }
    EXPECT_GE(salvo, 6);
    EXPECT_LE(salvo, 8);
}

// Each ring pass lights its eight lights one after another in one direction, wrapping around, and then
// fires the fast rockets along the lights.
TEST(Boss6RingAttack, PassesLightTheirLightsInOrderAroundTheRing) {
    auto a = OpeningWith(Kind::Big);
    ASSERT_NE(a, nullptr) << "no seed opened with the ring";
    a->Run(8);
    ASSERT_GE(a->litOrder.size(), 40u);
    for (size_t pass = 0; pass < 5; ++pass) {
        const int first = a->litOrder[pass * 8], second = a->litOrder[pass * 8 + 1];
        const int d = boss6::NextRingIndex(first, 1) == second ? 1 : -1;
        for (size_t i = 1; i < 8; ++i) {
            EXPECT_EQ(a->litOrder[pass * 8 + i], boss6::NextRingIndex(a->litOrder[pass * 8 + i - 1], d))
                << "pass " << pass;
        }
    }
    for (const Shot& s : a->shots) {
        if (s.kind != Kind::Light) continue;
        EXPECT_EQ(s.rocket->rotateSpeed, 1);
        EXPECT_EQ(s.rocket->shooter.get(), a->boss->gameObject());
    }
}

TEST(Boss6RingAttack, TheBigRocketGoesOffAtTheEndUnlessAlreadyGone) {
    auto a = OpeningWith(Kind::Big);
    ASSERT_NE(a, nullptr);
    RocketController* big = a->shots.front().rocket;
    EXPECT_TRUE(big->invulnerable);
    EXPECT_FALSE(big->exploded());
    a->Run(7);
    EXPECT_TRUE(big->exploded());
    EXPECT_FALSE(big->invulnerable);

    auto b = OpeningWith(Kind::Big);
    b->w.scene().Destroy(b->shots.front().rocket->gameObject());
    b->Run(7);
    EXPECT_TRUE(b->boss->IsRoutineRunning("Boss6Coroutine")) << "the attack ends cleanly without it";
}

TEST(Boss6Spin, OneRocketInThreeIsHeardCountingAcrossSpins) {
    for (int seed = 1; seed <= 20; ++seed) {
        Boss6Arena a(seed);
        a.Run(130);
        std::vector<bool> spin;
        for (const Shot& s : a.shots) {
            if (s.kind == Kind::Spin) spin.push_back(s.loud);
        }
        if (spin.size() < 2u * boss6::kSpinSteps / 2) continue;
        for (size_t i = 0; i < spin.size(); ++i) EXPECT_EQ(spin[i], i % 3 == 2) << "spin rocket " << i;
        return;
    }
    FAIL() << "no seed spun twice";
}

TEST_F(Boss6, TheSpiralReddensTheBossAndShakesTheCamera) {
    auto* sprite = a.boss->gameObject()->GetComponent<SpriteRenderer>();
    bool red = false;
    while (!red && a.now < 60) {
        a.Run(kFrame);
        red = sprite->color == Color(1, 0, 0, 1);
    }
    ASSERT_TRUE(red);
    EXPECT_TRUE(a.camera->Got("ShakeMessage 30,10"));
    while (!(sprite->color == Color(1, 1, 1, 1)) && a.now < 120) a.Run(kFrame);
    EXPECT_EQ(sprite->color, Color(1, 1, 1, 1)) << "white again after the spiral";
}

TEST_F(Boss6, ItsRoutinesStopWhenItsHealthIsGone) {
    a.Run(8);
    a.boss->health = 0;
    a.Run(kFrame);
    EXPECT_FALSE(a.boss->IsRoutineRunning("Boss6Coroutine"));
    EXPECT_FALSE(a.boss->IsRoutineRunning("RandomRockets"));
    const size_t fired = a.shots.size();
    a.Run(20);
    EXPECT_EQ(a.shots.size(), fired);
}

}  // namespace
