// The seventh boss: the container's shared health and the orbs that pass their hits on, the bar that
// reads it, the follow and the spin, the attack cycle and each attack read from what it makes (balls,
// columns, axe fighters, water explosions, the wind's push), the ball columns, and the fall.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "bosses/BallsContainerScript.h"
#include "bosses/Boss7ContainerScript.h"
#include "bosses/Register.h"
#include "enemies/RocketController.h"
#include "enemies/ShooterBullet.h"
#include "level/BossHealthBar.h"
#include "level/PortalManager.h"
#include "level/activeBossBar.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Slider.h"
#include "player/PlayerController.h"
#include "support/EnemyTestKit.h"
#include "support/PhysicsWorldFixture.h"
#include "support/PlayerTestKit.h"

namespace {

constexpr float kFrame = TestWorld::kFrame;
const char* const kOrbNames[4] = {"FIRE", "WATER", "EARTH", "WIND"};
const char* const kBallNames[4] = {"FireBall", "WaterBall", "EarthBall", "WindBall"};
const Vec3 kOrbPlaces[4] = {{0, 7, 0}, {7, 0, 0}, {0, -7, 0}, {-7, 0, 0}};

float Distance(Vec3 a, Vec3 b) {
    return (a - b).xy().Length();
}

// A ball, column or other copy seen for the first time, at the end of the frame that made it.
struct Made {
    float time;
    GameObject* object;
    Vec3 at;
    float turn;         // its rotation then
    int nearestOrb;     // the orb nearest to it then (0..3: FIRE, WATER, EARTH, WIND)
    float orbDistance;  // and how far it was
};

// The boss at the middle of an arena with the player below it, every template it copies, the wind, the
// kill counter and the boss bar, in a world of its own seeded with `seed`.
class Boss7Arena {
public:
    explicit Boss7Arena(int seed = 1) {
        w.engine().random().Seed(seed);
        RegisterBossComponents(w.engine().registry());
        // The sound player and the camera, for the messages the boss sends them.
        MakeRecorder(w.scene(), "AudioManager");
        MakeRecorder(w.scene(), "Main Camera");
        player = w.Create("Player", {33, 130, 0});
        player->tag = "Player";
        pc = player->AddComponent<PlayerController>();
        pc->SetEnabled(false);
        MakeCounter();
        MakeBar();
        MakeTemplates();
        wind = w.Create("Wind", {0, 0, 0});
        windParticles = wind->AddComponent<ParticleSystem>();
        windParticles->playOnAwake = false;
        MakeBoss();
    }

    // Frames until `seconds` more of game time have passed, noting every new copy of the templates.
    void Run(float seconds) {
        const float end = Now() + seconds;
        while (Now() < end - kFrame / 2) {
            w.Frames(1);
            Note();
        }
    }
    // Starts the boss and stops its attack cycle, so that a test runs one attack by hand.
    void Calm() {
        w.Frames(1);
        boss->StopRoutine("SelectAtacks");
    }
    // Runs one attack by hand from start to end; false if it did not end within `limit` seconds.
    bool RunAttack(const char* attack, float limit = 40) {
        boss->StartRoutine(attack);
        const float end = Now() + limit;
        while (boss->IsRoutineRunning(attack) && Now() < end) {
            w.Frames(1);
            Note();
        }
        return !boss->IsRoutineRunning(attack);
    }
    float Now() { return static_cast<float>(w.time().time); }
    int OrbIndexOf(const GameObject* o) const {
        for (int i = 0; i < 4; ++i) {
            if (orbs[i] == o) return i;
        }
        return -1;
    }
    int BallKind(const GameObject* ball) const {
        for (int i = 0; i < 4; ++i) {
            if (ball->name.rfind(kBallNames[i], 0) == 0) return i;
        }
        return -1;
    }
    // Free balls (not carried by a column) seen so far.
    std::vector<Made> FreeBalls() const {
        std::vector<Made> out;
        for (const Made& b : balls) {
            if (!b.object->parent()) out.push_back(b);
        }
        return out;
    }

    PhysicsTestWorld w;
    PlayerMessageLog messages{w.engine()};
    GameObject* player = nullptr;
    PlayerController* pc = nullptr;
    PortalManager* counter = nullptr;
    GameObject* portal = nullptr;
    GameObject* barContainer = nullptr;
    Slider* slider = nullptr;
    GameObject* ballTpl[4] = {};
    GameObject* columnTpl = nullptr;
    GameObject* axeTpl = nullptr;
    GameObject* splashTpl = nullptr;
    GameObject* wind = nullptr;
    ParticleSystem* windParticles = nullptr;
    GameObject* container = nullptr;
    Boss7ContainerScript* boss = nullptr;
    GameObject* orbs[4] = {};
    Ref<GameObject> orbRefs[4];  // null once an orb is gone
    ShooterBullet* orbEnemies[4] = {};
    std::vector<Made> balls, columns, axes, splashes;

private:
    void MakeCounter() {
        portal = w.Create("Succionador");
        portal->SetActive(false);
        counter = w.Create("PortalContainer")->AddComponent<PortalManager>();
        counter->killCounterMax = 999;
        counter->timer = 3;
        counter->portal = portal;
    }
    void MakeBar() {
        barContainer = w.Create("BossHealthContainer");
        GameObject* bar = w.Create("BossHealthBar", {}, barContainer);
        bar->SetActive(false);
        slider = bar->AddComponent<Slider>();
        auto* follow = bar->AddComponent<BossHealthBar>();
        follow->isLVL7 = true;
        follow->BossName = "Boss7Container";
        follow->slider = slider;
        barContainer->AddComponent<activeBossBar>()->bossHealthBar = bar;
    }
    void MakeTemplates() {
        for (int i = 0; i < 4; ++i) {
            ballTpl[i] = MakeTemplate(w.engine(), kBallNames[i]);
            ballTpl[i]->tag = "Rocket";
            ballTpl[i]->AddComponent<SpriteRenderer>();
            ballTpl[i]->AddComponent<Rigidbody2D>();
            ballTpl[i]->AddComponent<RocketController>()->rotateSpeed = 35;
        }
        columnTpl = MakeTemplate(w.engine(), "Column");
        auto* column = columnTpl->AddComponent<BallsContainerScript>();
        column->Ydistance = 4;
        column->waitTime = 0.155f;
        axeTpl = MakeTemplate(w.engine(), "Axe");
        splashTpl = MakeTemplate(w.engine(), "Splash");
    }
    void MakeBoss() {
        container = w.Create("Boss7Container", {33, 138, 0});
        for (int i = 0; i < 4; ++i) {
            orbs[i] = w.Create(kOrbNames[i], {}, container);
            orbRefs[i] = orbs[i];
            orbs[i]->SetLocalPosition(kOrbPlaces[i]);
            orbs[i]->tag = "Enemy";
            orbEnemies[i] = orbs[i]->AddComponent<ShooterBullet>();
            orbEnemies[i]->health = 5000;
            orbEnemies[i]->isBoss7 = true;
            orbEnemies[i]->startAimInt = 1 << 30;
            orbEnemies[i]->canFlip = false;
        }
        boss = container->AddComponent<Boss7ContainerScript>();
        boss->health = 1;  // the start sets the shared health
        boss->player = player;
        boss->FIRE = orbs[0];
        boss->WATER = orbs[1];
        boss->EARTH = orbs[2];
        boss->WIND = orbs[3];
        boss->fireball = ballTpl[0];
        boss->waterball = ballTpl[1];
        boss->earthball = ballTpl[2];
        boss->windball = ballTpl[3];
        boss->ballContainer = columnTpl;
        boss->AxePrefab = axeTpl;
        boss->windEffect = wind;
        boss->waterExplosion = splashTpl;
    }
    void NoteCopies(const std::string& name, std::vector<Made>& into) {
        for (GameObject* o : FindLive(w.scene(), name + "(Clone)")) {
            o->name = name + "(Seen)";  // objects are reused once destroyed, so mark what was counted
            Made m{Now(), o, o->position(), o->rotation(), -1, 1e9f};
            for (int i = 0; i < 4; ++i) {
                if (!orbRefs[i]) continue;  // fallen
                const float d = Distance(o->position(), orbRefs[i]->position());
                if (d < m.orbDistance) {
                    m.orbDistance = d;
                    m.nearestOrb = i;
                }
            }
            into.push_back(m);
        }
    }
    void Note() {
        for (const char* ball : kBallNames) NoteCopies(ball, balls);
        NoteCopies("Column", columns);
        NoteCopies("Axe", axes);
        NoteCopies("Splash", splashes);
    }
};

// ---- Start, shared health and the bar ------------------------------------------------------------

TEST(Boss7, StartsWithItsHealthAndSpinAndRaisesItsBarFull) {
    Boss7Arena a;
    a.w.Frames(1);
    EXPECT_EQ(a.boss->health, 4000);
    EXPECT_EQ(a.boss->spin(), 2);
    EXPECT_EQ(a.boss->spinSign(), -1);
    EXPECT_EQ(a.messages.Values("BossHealthContainer", "ActiveBar"), std::vector<std::string>{"4000"});
    EXPECT_TRUE(a.slider->gameObject()->activeSelf());
    EXPECT_EQ(a.slider->maxValue, 4000);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.boss->StartPositionOf(a.orbs[i]), kOrbPlaces[i]) << kOrbNames[i];
    EXPECT_TRUE(a.boss->IsRoutineRunning("Corrutina"));
    EXPECT_TRUE(a.boss->IsRoutineRunning("SelectAtacks"));
    EXPECT_TRUE(a.boss->IsRoutineRunning("ChangeRotate"));
}

TEST(Boss7, HitsOnDifferentOrbsAllLowerTheSharedHealthWhichTheBarShows) {
    Boss7Arena a;
    a.Calm();
    a.orbEnemies[0]->GetDamage(100);
    a.orbEnemies[1]->GetCritic(50);
    a.orbEnemies[3]->GetDamage(25);
    EXPECT_FLOAT_EQ(a.boss->health, 3825);
    EXPECT_FLOAT_EQ(a.orbEnemies[0]->health, 4900) << "the orb's own health goes down too";
    a.w.Frames(1);
    EXPECT_FLOAT_EQ(a.slider->value, 3825);
    for (GameObject* orb : a.orbs) EXPECT_FALSE(orb->destroyPending());
}

// ---- Following and spinning ----------------------------------------------------------------------

TEST(Boss7, FollowsThePlayerSixPercentAStepAndSpinsWhileItsOrbsStayUpright) {
    Boss7Arena a;
    a.Calm();
    const int64_t steps0 = a.w.time().fixedStepCount;
    const float d0 = Distance(a.container->position(), a.player->position());
    const float turn0 = a.container->localRotation();
    a.w.Frames(3);
    const int steps = static_cast<int>(a.w.time().fixedStepCount - steps0);
    ASSERT_GT(steps, 0);
    EXPECT_NEAR(Distance(a.container->position(), a.player->position()), d0 * std::pow(0.94f, steps), 0.01f);
    EXPECT_NEAR(a.container->localRotation() - turn0, 2.0f * steps, 0.01f);
    a.Run(1);
    const int later = static_cast<int>(a.w.time().fixedStepCount - steps0);
    EXPECT_NEAR(Distance(a.container->position(), a.player->position()), d0 * std::pow(0.94f, later), 0.01f);
    for (GameObject* orb : a.orbs) {
        // The orbs ride round the container but are turned back to a degree off upright every step.
        EXPECT_NEAR(Distance(orb->position(), a.container->position()), 7, 0.01f);
        EXPECT_NEAR(orb->rotation(), -1, 2.5f) << orb->name;
    }
}

// The spin drifts by 0.1 every 0.2 s for 8 s after each 15 s hold, to the opposite way and back.
TEST(Boss7, SpinReversesAfterEachFifteenSecondHold) {
    struct Case {
        float at;
        float spin;
        int sign;
    };
    const Case cases[] = {{14.8f, 2, -1}, {18.9f, 0, -1}, {23.3f, -2, 1}, {37.8f, -2, 1}, {46.4f, 2, -1}};
    Boss7Arena a;
    a.Calm();
    for (const Case& c : cases) {
        a.Run(c.at - a.Now());
        EXPECT_NEAR(a.boss->spin(), c.spin, 0.11f) << "at " << c.at << " s";
        EXPECT_EQ(a.boss->spinSign(), c.sign) << "at " << c.at << " s";
    }
}

// ---- The attack cycle ----------------------------------------------------------------------------

// The first draw comes 4.1 s after the start; each attack is followed by 3 s of rest (the spray keeps
// its own) and 0.1 s before the next draw, and the drawn attack is the one that runs.
TEST(Boss7, AttackCycleDrawsAfterFourSecondsAndRestsBetweenAttacks) {
    const char* names[6] = {"Scatter", "Columns", "Axes", "Wind", "Spray", "Columns"};
    std::set<std::string> seen;
    for (int seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Boss7Arena a(seed);
        struct Span {
            std::string name;
            float start, end;
        };
        std::vector<Span> spans;
        std::string running;
        for (int frame = 0; frame < 30 * 120; ++frame) {
            a.w.Frames(1);
            std::string now;
            for (const char* n : {"Scatter", "Columns", "Axes", "Wind", "Spray"}) {
                if (a.boss->IsRoutineRunning(n)) now = n;
            }
            if (now != running) {
                if (!running.empty()) spans.back().end = a.Now();
                if (!now.empty()) {
                    spans.push_back({now, a.Now(), -1});
                    EXPECT_EQ(now, names[a.boss->lastAttack()]);
                }
                running = now;
            }
        }
        ASSERT_GE(spans.size(), 3u);
        EXPECT_NEAR(spans[0].start, 4.1f, 2 * kFrame);
        for (size_t i = 1; i < spans.size(); ++i) {
            const float rest = spans[i - 1].name == "Spray" ? 0.1f : 3.1f;
            EXPECT_NEAR(spans[i].start - spans[i - 1].end, rest, 2.5f * kFrame) << spans[i].name;
        }
        for (const Span& s : spans) seen.insert(s.name);
    }
    EXPECT_GE(seen.size(), 3u) << "the draws vary";
}

TEST(Boss7, ScatterThrowsTenToFifteenSlowBallsFromRandomOrbsHalfASecondApart) {
    Boss7Arena a(3);
    a.Calm();
    const float start = a.Now();
    ASSERT_TRUE(a.RunAttack("Scatter"));
    EXPECT_EQ(a.messages.Values("Main Camera", "ShakeMessage"), std::vector<std::string>{"(15, 25)"});
    const std::vector<Made> balls = a.FreeBalls();
    ASSERT_GE(balls.size(), 10u);
    ASSERT_LE(balls.size(), 15u);
    EXPECT_NEAR(balls[0].time - start, 1, 1.5f * kFrame) << "a second after the shake";
    std::set<int> kinds;
    for (size_t i = 0; i < balls.size(); ++i) {
        auto* rocket = balls[i].object->GetComponent<RocketController>();
        EXPECT_TRUE(rocket->speed == 8 || rocket->speed == 9) << rocket->speed;
        EXPECT_EQ(rocket->damage, 30);
        EXPECT_EQ(rocket->shooter.get(), a.orbs[0]) << "every ball names FIRE";
        EXPECT_FALSE(rocket->rocketCollisionBetween);
        EXPECT_EQ(rocket->rotateSpeed, 35) << "the ball keeps its template's turn rate";
        const float turn = balls[i].turn;
        EXPECT_EQ(turn, std::round(turn));
        EXPECT_GE(turn, 0);
        EXPECT_LE(turn, 359);
        // Each ball is its orb's element and starts at that orb.
        const int kind = a.BallKind(balls[i].object);
        ASSERT_GE(kind, 0);
        kinds.insert(kind);
        EXPECT_EQ(balls[i].nearestOrb, kind);
        EXPECT_LT(balls[i].orbDistance, 0.01f);
        if (i > 0) {
            EXPECT_NEAR(balls[i].time - balls[i - 1].time, 0.5f, 1.5f * kFrame);
        }
    }
    EXPECT_GE(kinds.size(), 2u) << "the orbs are drawn at random";
}

TEST(Boss7, SprayFiresTenTwelveOrFourteenFastBallsFromOneOrbThenRests) {
    std::set<int> counts;
    for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Boss7Arena a(seed);
        a.Calm();
        const float start = a.Now();
        ASSERT_TRUE(a.RunAttack("Spray"));
        const std::vector<Made> balls = a.FreeBalls();
        const int n = static_cast<int>(balls.size());
        counts.insert(n);
        EXPECT_TRUE(n == 10 || n == 12 || n == 14) << n;
        ASSERT_GT(n, 0);
        const int kind = a.BallKind(balls[0].object);
        for (size_t i = 0; i < balls.size(); ++i) {
            auto* rocket = balls[i].object->GetComponent<RocketController>();
            EXPECT_GE(rocket->speed, 20);
            EXPECT_LE(rocket->speed, 24);
            EXPECT_EQ(rocket->damage, 50);
            EXPECT_EQ(rocket->shooter.get(), a.orbs[0]);
            EXPECT_EQ(a.BallKind(balls[i].object), kind) << "one orb sprays them all";
            EXPECT_EQ(balls[i].nearestOrb, kind);
            EXPECT_LT(balls[i].orbDistance, 0.01f);
            if (i > 0) {
                EXPECT_NEAR(balls[i].time - balls[i - 1].time, 0.7f, 1.5f * kFrame);
            }
        }
        // The shake, 1 s, the shots 0.7 s apart, then 3 s of rest before the attack ends.
        EXPECT_NEAR(a.Now() - start, 1 + 0.7f * n + 3, 3 * kFrame);
    }
    EXPECT_GE(counts.size(), 2u);
}

TEST(Boss7, AxesCallTwoFightersAtTheEarthAndFireOrbsAndWaitSixSeconds) {
    Boss7Arena a;
    a.Calm();
    a.Run(0.5f);
    const Vec3 earth = a.orbs[2]->position(), fire = a.orbs[0]->position();
    const float start = a.Now();
    a.boss->StartRoutine("Axes");
    a.Run(kFrame);
    ASSERT_EQ(a.axes.size(), 2u);
    EXPECT_LT(Distance(a.axes[0].at, earth), 0.5f);
    EXPECT_LT(Distance(a.axes[1].at, fire), 0.5f);
    EXPECT_EQ(a.messages.Count("AudioManager", "dashh"), 1);
    while (a.boss->IsRoutineRunning("Axes")) a.Run(kFrame);
    EXPECT_NEAR(a.Now() - start, 6, 2 * kFrame);
}

// ---- Columns -------------------------------------------------------------------------------------

TEST(Boss7, ColumnsLineTheOrbsUpAndSendVolleysWithWaterAlwaysIn) {
    Boss7Arena a(2);
    a.Calm();
    a.Run(0.3f);
    a.boss->StartRoutine("Columns");
    EXPECT_FALSE(a.boss->IsRoutineRunning("Corrutina")) << "the follow stops for the attack";
    EXPECT_FALSE(a.boss->IsRoutineRunning("ChangeRotate"));
    a.Run(2.05f);  // 100 physics steps of lining up
    const Vec3 row[4] = {boss7::kFireRow, boss7::kWaterRow, boss7::kEarthRow, boss7::kWindRow};
    for (int i = 0; i < 4; ++i) EXPECT_LT(Distance(a.orbs[i]->position(), row[i]), 0.5f) << kOrbNames[i];
    EXPECT_NEAR(a.container->localRotation(), 0, 0.1f);
    while (a.boss->IsRoutineRunning("Columns")) a.Run(kFrame);

    // Volleys of three columns 2 s apart, four or five of them, each with WATER's and two of the others.
    ASSERT_EQ(a.columns.size() % 3, 0u);
    const size_t volleys = a.columns.size() / 3;
    EXPECT_TRUE(volleys == 4 || volleys == 5) << volleys;
    for (size_t v = 0; v < volleys; ++v) {
        std::set<int> owners;
        for (size_t k = 0; k < 3; ++k) {
            const Made& c = a.columns[3 * v + k];
            auto* column = c.object->GetComponent<BallsContainerScript>();
            const int owner = a.OrbIndexOf(column->myShooter.get());
            ASSERT_GE(owner, 0);
            owners.insert(owner);
            EXPECT_EQ(column->ball.get(), a.ballTpl[owner]) << "the owner's own element";
            EXPECT_LT(Distance(c.at, row[owner]), 0.6f) << "at its orb on the row";
            EXPECT_NEAR(c.time, a.columns[3 * v].time, 0.001f);
        }
        EXPECT_EQ(owners.size(), 3u);
        EXPECT_TRUE(owners.count(1)) << "WATER always sends a column";
        if (v > 0) {
            EXPECT_NEAR(a.columns[3 * v].time - a.columns[3 * v - 3].time, 2, 1.5f * kFrame);
        }
    }
    // Back round the container, which has closed in on the player, and following and spinning again.
    for (int i = 0; i < 4; ++i) {
        EXPECT_LT(Distance(a.orbs[i]->localPosition(), kOrbPlaces[i]), 0.2f) << kOrbNames[i];
    }
    EXPECT_TRUE(a.boss->IsRoutineRunning("Corrutina"));
    EXPECT_TRUE(a.boss->IsRoutineRunning("ChangeRotate"));
}

// Drawn twice in a row, the columns start the second time from the orbs' own places.
TEST(Boss7, ColumnsTwiceInARowReturnTheOrbsBetween) {
    Boss7Arena a(4);
    a.Calm();
    ASSERT_TRUE(a.RunAttack("Columns"));
    for (int i = 0; i < 4; ++i) EXPECT_LT(Distance(a.orbs[i]->localPosition(), kOrbPlaces[i]), 0.2f);
    const size_t first = a.columns.size();
    ASSERT_TRUE(a.RunAttack("Columns"));
    EXPECT_GT(a.columns.size(), first);
    for (int i = 0; i < 4; ++i) EXPECT_LT(Distance(a.orbs[i]->localPosition(), kOrbPlaces[i]), 0.2f);
}

TEST(BallsColumn, FillsARingOfTwelveBallsThenSweepsDownOneHundredFiftyUnits) {
    Boss7Arena a;
    a.Calm();
    GameObject* column = a.w.scene().Instantiate(*a.columnTpl, {22, 155, 0}, 0);
    auto* script = column->GetComponent<BallsContainerScript>();
    script->ball = a.ballTpl[0];
    script->myShooter = a.orbs[0];
    a.Run(kFrame);
    EXPECT_EQ(a.messages.Count("AudioManager", "cargarBolas"), 1);
    EXPECT_EQ(a.balls.size(), 1u);
    a.Run(0.5f);
    EXPECT_EQ(a.balls.size(), 6u) << "one ball every 0.1 s";
    a.Run(0.6f);
    ASSERT_EQ(a.balls.size(), 12u);
    EXPECT_NEAR(column->position().y, 155, 0.01f) << "the column stands while it fills";
    std::set<int> angles;
    for (const Made& b : a.balls) {
        auto* rocket = b.object->GetComponent<RocketController>();
        EXPECT_EQ(b.object->parent(), column);
        EXPECT_EQ(rocket->shooter.get(), a.orbs[0]);
        EXPECT_TRUE(rocket->invulnerable);
        EXPECT_EQ(rocket->damage, 50);
        EXPECT_TRUE(rocket->rocketCollisionBetween);
        EXPECT_EQ(rocket->speed, 0);
        EXPECT_EQ(rocket->rotateSpeed, 0);
        EXPECT_NEAR(Distance(b.object->position(), column->position()), 4, 0.05f);
        const Vec3 d = b.object->position() - column->position();
        angles.insert(static_cast<int>(std::lround(std::atan2(d.y, d.x) * 57.29578f / 30.0f + 12)) % 12);
    }
    EXPECT_GE(angles.size(), 10u) << "the spin spreads the balls round the centre";
    a.Run(1.5f);
    EXPECT_NEAR(column->position().y, 5, 0.01f);
    EXPECT_EQ(a.messages.Count("AudioManager", "bolasshot"), 1);
    EXPECT_EQ(a.balls.size(), 12u);
    // The balls rode down with it.
    for (const Made& b : a.balls) EXPECT_NEAR(Distance(b.object->position(), column->position()), 4, 0.05f);
}

// ---- Wind ----------------------------------------------------------------------------------------

// Whichever way the wind is drawn, it stands and blows as its row of the table says and pushes the
// player that way while 50 to 79 water explosions fall, every fourth or fifth on the player; the push
// ends 0.5 s after the wind stops.
TEST(Boss7, WindPushesThePlayerWhileWaterExplosionsFallThenStops) {
    std::set<int> directions;
    for (int seed = 1; seed <= 12 && directions.size() < 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Boss7Arena a(seed);
        a.Calm();
        a.Run(1);
        a.boss->StartRoutine("Wind");
        int dir = -1;
        for (int d = 0; d < 4; ++d) {
            if (Distance(a.wind->position(), boss7::kWinds[d].position) < 0.01f) dir = d;
        }
        ASSERT_GE(dir, 0);
        directions.insert(dir);
        EXPECT_NEAR(a.wind->rotation(), boss7::kWinds[dir].rotation, 0.01f);
        EXPECT_TRUE(a.windParticles->isEmitting());
        EXPECT_EQ(a.pc->slowed, boss7::kWinds[dir].push);
        float stopped = -1;
        while (a.boss->IsRoutineRunning("Wind")) {
            a.Run(kFrame);
            if (stopped < 0 && !a.windParticles->isEmitting()) stopped = a.Now();
            if (a.boss->IsRoutineRunning("Wind")) {
                ASSERT_EQ(a.pc->slowed, boss7::kWinds[dir].push);
            }
        }
        EXPECT_EQ(a.pc->slowed, Vec2(0, 0));
        EXPECT_NEAR(a.Now() - stopped, 0.5f, 1.5f * kFrame);
        const int n = static_cast<int>(a.splashes.size());
        EXPECT_GE(n, 50);
        EXPECT_LE(n, 79);
        int onPlayer = 0;
        for (const Made& s : a.splashes) {
            const Vec3 d = s.at - a.player->position();
            if (Distance(s.at, a.player->position()) < 0.001f) ++onPlayer;
            EXPECT_LE(std::fabs(d.x), 30.001f);
            EXPECT_LE(std::fabs(d.y), 30.001f);
        }
        EXPECT_GE(onPlayer, n / 5 - 1);
        EXPECT_LE(onPlayer, n / 4 + 1);
    }
    EXPECT_EQ(directions.size(), 4u) << "every direction came up";
}

// ---- The fall ------------------------------------------------------------------------------------

class Boss7Fall : public ::testing::Test {
protected:
    void SetUp() override {
        a.Calm();
        minion = a.w.Create("Minion");
        minion->tag = "Enemy";
        minion->AddComponent<Enemy>()->health = 10;
        a.w.Frames(1);
    }
    int LiveOrbs() {
        int n = 0;
        for (const char* orb : kOrbNames) n += CountLive(a.w.scene(), orb);
        return n;
    }
    Boss7Arena a;
    GameObject* minion = nullptr;
};

TEST_F(Boss7Fall, TheLastHitOpensTheExitRemovesTheBarClearsTheFieldAndKillsTheOrbs) {
    a.orbEnemies[2]->GetDamage(3999);
    EXPECT_EQ(LiveOrbs(), 4);
    EXPECT_EQ(a.counter->killCounter, 0);
    a.orbEnemies[0]->GetCritic(1);
    EXPECT_TRUE(a.boss->fallen());
    // Set to 1000, then the minion and the four orbs are counted as they die.
    EXPECT_EQ(a.counter->killCounter, 1005);
    EXPECT_TRUE(a.barContainer->destroyPending());
    EXPECT_TRUE(minion->destroyPending());
    for (ShooterBullet* orb : a.orbEnemies) EXPECT_EQ(orb->health, 0);
    EXPECT_FALSE(a.boss->IsRoutineRunning("SelectAtacks"));
    EXPECT_FALSE(a.boss->IsRoutineRunning("ChangeRotate"));
    EXPECT_TRUE(a.boss->IsRoutineRunning("Corrutina")) << "the container keeps following";
    EXPECT_EQ(a.boss->spin(), 1);
    a.w.Frames(1);
    EXPECT_EQ(LiveOrbs(), 0);
    a.Run(2.9f);
    EXPECT_FALSE(a.portal->activeSelf());
    a.Run(0.2f);
    EXPECT_TRUE(a.portal->activeSelf()) << "3 s after the fall";
}

TEST_F(Boss7Fall, FallingWhileTheSpinRunsBackwardsKeepsASlowBackwardSpin) {
    a.Run(19.5f);  // the first reversal is past its middle
    ASSERT_LT(a.boss->spin(), 0);
    a.boss->GetDamage(5000);
    EXPECT_EQ(a.boss->spin(), -1);
}

// Hits that still arrive on a fallen boss run the fall again, but nothing already dead dies or counts
// again, and the count is not lowered: the kills that followed the fall stay counted.
TEST_F(Boss7Fall, AHitAfterTheFallRepeatsItWithoutCountingTheOrbsTwice) {
    a.boss->GetDamage(4000);
    EXPECT_EQ(a.counter->killCounter, 1005);
    EXPECT_EQ(a.counter->kills(), 5) << "the minion and the four orbs";
    a.orbEnemies[1]->GetDamage(30);  // the same frame: the orb is dying but still there
    EXPECT_FLOAT_EQ(a.boss->health, -30);
    EXPECT_EQ(a.counter->killCounter, 1005);
    a.w.Frames(1);
    GameObject* late = a.w.Create("Latecomer");
    late->tag = "Enemy";
    late->AddComponent<Enemy>()->health = 10;
    a.w.Frames(1);
    a.boss->GetDamage(5);  // later, with the orbs gone: the fall clears the field again
    EXPECT_TRUE(late->destroyPending());
    EXPECT_EQ(a.counter->killCounter, 1006);
    EXPECT_EQ(a.counter->kills(), 6);
    a.Run(3.1f);
    EXPECT_TRUE(a.portal->activeSelf());
}

TEST_F(Boss7Fall, AFallDuringTheWindStopsThePush) {
    a.boss->StartRoutine("Wind");
    a.Run(1);
    ASSERT_NE(a.pc->slowed, Vec2(0, 0));
    a.boss->GetDamage(4000);
    EXPECT_EQ(a.pc->slowed, Vec2(0, 0));
    EXPECT_FALSE(a.windParticles->isEmitting());
    EXPECT_FALSE(a.boss->IsRoutineRunning("Wind"));
    const size_t made = a.splashes.size();
    a.Run(2);
    EXPECT_EQ(a.splashes.size(), made) << "no more explosions fall";
}

TEST_F(Boss7Fall, AFallWhileTheOrbsAreLinedUpStillFollowsThePlayer) {
    a.boss->StartRoutine("Columns");
    a.Run(3);
    ASSERT_FALSE(a.boss->IsRoutineRunning("Corrutina"));
    a.boss->GetDamage(4000);
    EXPECT_FALSE(a.boss->IsRoutineRunning("Columns"));
    EXPECT_TRUE(a.boss->IsRoutineRunning("Corrutina"));
    const size_t made = a.columns.size();
    a.Run(3);
    EXPECT_EQ(a.columns.size(), made) << "no more volleys";
}

}  // namespace
