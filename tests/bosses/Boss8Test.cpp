// The eighth boss: its attacks read from what it leaves in the scene (spiral and ring bullets, turrets,
// the eye's rocket), the eye's blinking and its takeover, the drift, the straight gun and the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bosses/Boss8.h"
#include "bosses/Register.h"
#include "bosses/eyeScript.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBullet.h"
#include "enemies/RocketController.h"
#include "enemies/ShooterBullet.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EnemyTestKit.h"
#include "support/MessageProbe.h"
#include "support/TestWorld.h"

namespace {

// The tests count frames as often as seconds, and the bare 30s further down (a gap of 30 frames, 8
// * 30) mean frames at this rate, so they have to change with it.
constexpr float kFrame = 1.0f / 30.0f;
constexpr float kShotSpeed = 12;  // the bullet template's speed
constexpr Vec3 kStart{33, 140, 0};
constexpr Vec3 kPortal{33, 152, 0};

// Brings an angle into -180 to 180, with both ends left as they are. Rotation differences go
// through it so that crossing the 0/360 seam does not look like a jump: 210 becomes -150, which is
// how the third emitter's shots show up in the spiral test.
float Wrap180(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}

// A bullet as it was at the end of the frame in which it was first seen; `frame` counts from 1.
struct Shot {
    int frame;
    float speed, damage, rotation;
    Color color;
};
struct Placed {
    int frame;
    Vec3 at;
};
struct EyeRocket {
    int frame;
    float damage, rotation;
    GameObject* shooter;
    Vec3 at;
};

// The boss with its three emitters, gun, muzzle and eye, the player, the kill counter's object and the
// bar's container, in a world of its own seeded with `seed`; everything it makes is written down by frame.
struct Boss8Arena {
    // The seed is set before anything is created, so that one seed replays the same run. With
    // `boss8` false the same rig serves as an ordinary gunman, which the drift and gun tests use.
    explicit Boss8Arena(int seed, bool boss8 = true) {
        w.engine().random().Seed(seed);
        RegisterBossComponents(w.engine().registry());
        w.Create("Player", {33, 126, 0})->tag = "Player";
        w.Create("PortalContainer", kPortal);
        bar = w.Create("BossHealthContainer")->AddComponent<MessageProbe>();
        shotTpl = MakeTemplate(w.engine(), "Shot");
        shotTpl->AddComponent<SpriteRenderer>();
        shotTpl->AddComponent<EnemyBullet>()->speed = kShotSpeed;
        turretTpl = MakeTemplate(w.engine(), "Turret");
        puffTpl = MakeTemplate(w.engine(), "Puff");
        rocketTpl = MakeTemplate(w.engine(), "EyeRocket");
        rocketTpl->AddComponent<RocketController>()->damage = 1;
        GameObject* o = w.Create("BOSS8", kStart);
        // The boss carries the same tag as the other enemies in the end tests, so those tests also
        // show that it is not killed along with them.
        o->tag = "Enemy";
        o->AddComponent<SpriteRenderer>();
        eye = w.Create("BossEye", {0, -0.5f, 0}, o);
        eyeSr = eye->AddComponent<SpriteRenderer>();
        auto* e = eye->AddComponent<eyeScript>();
        e->spriteAbierto = "open";
        e->spriteMedio = "half";
        e->spriteCerrado = "closed";
        eyeSr->sprite = "open";
        GameObject* pivot = w.Create("Pivot", {}, o);
        gun = w.Create("Gun", {}, pivot);
        muzzle = w.Create("FirePoint", {1.2f, 0, 0}, gun);
        // The three directions lie 120 degrees apart, and one volley sends a bullet along each of
        // them.
        const float spikeTurns[3] = {90, -30, 210};
        for (int i = 0; i < 3; ++i) {
            spikes[i] = w.Create("Spike" + std::to_string(i + 1), {0, 0, 0}, o);
            spikes[i]->SetLocalRotation(spikeTurns[i]);
        }
        boss = o->AddComponent<ShooterBullet>();
        boss->health = 2200;
        boss->isBoss = true;
        boss->isBoss8 = boss8;
        boss->spike1 = spikes[0];
        boss->spike2 = spikes[1];
        boss->spike3 = spikes[2];
        boss->vornPrefab = shotTpl;
        boss->iluminatiShotgun = turretTpl;
        boss->spearEffect = puffTpl;
        boss->bulletPrefab = rocketTpl;
        boss->pistolContainer = pivot;
        boss->pistol = gun;
        boss->firePoint = muzzle;
        // Keeps the boss's own gun out of the records, so that the shots seen come from its
        // attacks. The gun test lowers this to 3 when it wants the gun to fire.
        boss->startAimInt = 1 << 30;
        boss->canFlip = false;
    }

    // Runs `seconds` of game time frame by frame, writing down what appeared and how the boss turned.
    void Run(float seconds) {
        // Rounded rather than cut off: a quotient that lands just under a whole number would
        // otherwise lose a frame, and Run(kFrame) must run exactly one.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            const float before = boss->gameObject()->rotation();
            w.Frames(1);
            ++frame;
            // The turn made within this one frame. Wrapping it is unambiguous only below half a
            // turn; the fastest case here is the spiral, at most 7 steps of 7 degrees a frame, or
            // 49.
            turns.push_back(Wrap180(boss->gameObject()->rotation() - before));
            dash.push_back(boss->boss8Dash);
            eyeSprites.push_back(eyeSr->sprite);
            positions.push_back(boss->gameObject()->position());
            gunTurns.push_back(gun->rotation());
            muzzleAt.push_back(muzzle->position());
            Collect();
        }
    }
    // Picks up what is alive at the end of the frame. Something made and destroyed within the same
    // frame would go unnoticed.
    void Collect() {
        // Objects are reused once destroyed, so what was counted is renamed.
        for (GameObject* s : FindLive(w.scene(), "Shot(Clone)")) {
            s->name = "Shot(Seen)";
            auto* b = s->GetComponent<EnemyBullet>();
            shots.push_back(
                {frame, b->speed, b->damage, s->rotation(), s->GetComponent<SpriteRenderer>()->color});
        }
        for (GameObject* t : FindLive(w.scene(), "Turret(Clone)")) {
            t->name = "Turret(Seen)";
            turrets.push_back({frame, t->position()});
        }
        for (GameObject* p : FindLive(w.scene(), "Puff(Clone)")) {
            p->name = "Puff(Seen)";
            puffs.push_back({frame, p->position()});
        }
        for (GameObject* r : FindLive(w.scene(), "EyeRocket(Clone)")) {
            r->name = "EyeRocket(Seen)";
            auto* rc = r->GetComponent<RocketController>();
            rockets.push_back({frame, rc->damage, r->rotation(), rc->shooter.get(), r->position()});
        }
    }
    // The shots of the first attack that fires any: those of the run starting at the first shot's frame,
    // split where no shot comes for a second.
    std::vector<Shot> FirstVolleys() const {
        // Stays empty when nothing has fired, so callers that read front() need an arena already
        // known to have shots.
        std::vector<Shot> out;
        for (const Shot& s : shots) {
            // The gap is measured from the last shot kept, so an attack stays whole however long
            // it lasts. Ring volleys come 3 steps of 0.05 s apart, about 5 frames, while the pause
            // between attacks is 3 s or more; 30 frames separates the two.
            if (!out.empty() && s.frame - out.back().frame > 30) break;
            out.push_back(s);
        }
        return out;
    }

    // Holds the objects that the raw pointers below refer to, so those pointers are good only as
    // long as the arena lives.
    TestWorld w;
    MessageProbe* bar = nullptr;
    GameObject* shotTpl = nullptr;
    GameObject* turretTpl = nullptr;
    GameObject* puffTpl = nullptr;
    GameObject* rocketTpl = nullptr;
    GameObject* eye = nullptr;
    SpriteRenderer* eyeSr = nullptr;
    GameObject* gun = nullptr;
    GameObject* muzzle = nullptr;
    GameObject* spikes[3] = {};
    ShooterBullet* boss = nullptr;
    // Frames run so far, carried on across calls of Run. The first frame is number 1 but sits at
    // index 0 of the per-frame vectors, so a recorded frame is turned into an index with `frame -
    // 1`.
    int frame = 0;
    // This vector and the five after it, up to `muzzleAt`, gain one entry a frame and so stay the
    // same length; `shots`, `turrets`, `puffs` and `rockets` grow only when something appears.
    std::vector<float> turns;
    std::vector<bool> dash;
    std::vector<std::string> eyeSprites;
    std::vector<Vec3> positions;
    std::vector<float> gunTurns;
    std::vector<Vec3> muzzleAt;
    std::vector<Shot> shots;
    std::vector<Placed> turrets, puffs;
    std::vector<EyeRocket> rockets;
};

enum class Opening { Spiral, Ring, Turrets, Nothing };

// What the first attack (drawn 4 s in) was, from what appeared in the next 8 s.
Opening OpeningOf(Boss8Arena& a) {
    // After a pair of turrets the next attack is at least 5 + 3 = 8 s away, so this window shows
    // the opening attack and not the one after it.
    a.Run(4.0f + 8.0f);
    // Shots are looked at before turrets because a ring makes both. Speed tells the two shooting
    // attacks apart: a spiral's bullets fly at 6, half the template's speed, and a ring's at the
    // full 12.
    if (!a.shots.empty()) return a.shots.front().speed < kShotSpeed ? Opening::Spiral : Opening::Ring;
    if (!a.turrets.empty()) return Opening::Turrets;
    return Opening::Nothing;
}

// The first seed from 1 on whose opening attack is `kind` (and, for a spiral, turns that way).
std::unique_ptr<Boss8Arena> OpeningWith(Opening kind, float spiralTurn = 0, int tries = 80) {
    // Which attack opens is left to chance, so seeds are tried in turn instead of fixing one. Each
    // try gets a fresh world, and nothing carries over from a rejected one.
    for (int seed = 1; seed <= tries; ++seed) {
        auto a = std::make_unique<Boss8Arena>(seed);
        if (OpeningOf(*a) != kind) continue;
        if (spiralTurn != 0) {
            const int first = a->shots.front().frame;
            // The boss already makes its first step in the frame of the first volley, so the sign
            // of that frame's turn gives the spiral's direction.
            if ((a->turns[static_cast<size_t>(first - 1)] > 0) != (spiralTurn > 0)) continue;
        }
        return a;
    }
    return nullptr;
}

TEST(Boss8Steps, SpiralAndRingFireOnTheirMultiples) {
    std::vector<int> firstSpiral;
    int spiralVolleys = 0, ringVolleys = 0, ringTurrets = 0;
    for (int s = 0; s < boss8::kTurnSteps; ++s) {
        if (boss8::SpiralFires(s)) {
            ++spiralVolleys;
            // Eleven entries reach from 0 to 28, where the multiples of 4 and of 7 meet and the
            // pattern starts over.
            if (firstSpiral.size() < 11) firstSpiral.push_back(s);
        }
        ringVolleys += boss8::RingFires(s);
        ringTurrets += boss8::RingPlacesTurret(s);
    }
    EXPECT_EQ(firstSpiral, (std::vector<int>{0, 4, 7, 8, 12, 14, 16, 20, 21, 24, 28}));
    // Step 0 counts as a multiple: 0 to 356 holds 90 multiples of 4 and 0 to 357 holds 52 of 7.
    // The 13 multiples of 28 are in both lists but fire only once, which leaves 129 volleys.
    EXPECT_EQ(spiralVolleys, 90 + 52 - 13) << "multiples of 4 or of 7 below 360";
    EXPECT_TRUE(boss8::SpiralFires(357));
    EXPECT_EQ(ringVolleys, 120);
    // These are steps 0, 60, 120, 180, 240 and 300.
    EXPECT_EQ(ringTurrets, 6);
    EXPECT_FALSE(boss8::RingPlacesTurret(30)) << "a multiple of 3 and of 10 but not of 60";
}

TEST(Boss8, RaisesItsBarFullAndWaitsFourSecondsBeforeItsFirstAttack) {
    Boss8Arena a(3);
    a.Run(kFrame);
    EXPECT_TRUE(a.bar->Got("ActiveBar 2200"));
    EXPECT_FALSE(a.boss->IsRoutineRunning("BOSS8DASH"));
    // With the one frame already run this comes to about 3.93 s, just short of the first choice;
    // the 0.2 s further down carries the run past 4 s.
    a.Run(3.9f);
    EXPECT_TRUE(a.shots.empty() && a.turrets.empty());
    EXPECT_FALSE(a.boss->IsRoutineRunning("BOSS8DASH"));
    a.Run(0.2f);
    EXPECT_TRUE(a.boss->IsRoutineRunning("BOSS8DASH")) << "the drift starts with the first choice";
}

// The parameter is the boss's turn per step in degrees, with its sign giving the direction.
class Boss8Spiral : public ::testing::TestWithParam<float> {};

TEST_P(Boss8Spiral, FiresGreenHalfSpeedVolleysOnItsStepsAndTurnsSevenFullTurns) {
    const float turn = GetParam();
    std::unique_ptr<Boss8Arena> a = OpeningWith(Opening::Spiral, turn);
    ASSERT_NE(a, nullptr) << "no seed opens with that spiral";
    a->Run(6);  // the whole spiral is 360 steps of 0.005 s, 1.8 s
    const std::vector<Shot> spiral = a->FirstVolleys();
    const int first = spiral.front().frame;
    // The frame, counted from the first volley's, in which a step falls due: several steps a frame.
    auto stepFrame = [](int step) {
        // A step is 0.15 of a frame, so step 0 falls in frame 0, steps 1 to 6 in frame 1 and steps
        // 7 to 13 in frame 2. The small subtraction absorbs rounding error: step 20 is due at
        // exactly 3 frames and must not slip into the fourth.
        return static_cast<int>(std::ceil(step * static_cast<double>(boss8::kSpiralStep) / kFrame - 1e-3));
    };
    // A multiset, because several volleys can share a frame: steps 7, 8 and 12 all fire in frame
    // 2, which gives nine entries of 2.
    std::multiset<int> fired;
    for (const Shot& s : spiral) {
        fired.insert(s.frame - first);
        EXPECT_FLOAT_EQ(s.speed, kShotSpeed / 2);
        EXPECT_FLOAT_EQ(s.damage, boss8::kBulletDamage);
        EXPECT_FLOAT_EQ(s.color.r, 0.05f);
        EXPECT_FLOAT_EQ(s.color.b, 0.05f);
        EXPECT_FLOAT_EQ(s.color.a, 1);
        EXPECT_GE(s.color.g, 0.2f);
        EXPECT_LE(s.color.g, 0.7f);
    }
    std::multiset<int> expected;
    std::map<int, int> stepsInFrame;
    for (int s = 0; s < boss8::kTurnSteps; ++s) {
        ++stepsInFrame[stepFrame(s)];
        if (!boss8::SpiralFires(s)) continue;
        for (int bullet = 0; bullet < 3; ++bullet) expected.insert(stepFrame(s));
    }
    EXPECT_EQ(fired, expected) << "each step at its 0.005 s, a volley of three on every multiple of 4 or 7";
    // The first volley leaves along the emitters before the boss has turned.
    std::multiset<float> along;
    // Only step 0 falls in the first frame, so the first three shots are exactly one volley.
    // Rounding makes the angles comparable, and the multiset leaves open which emitter fires
    // first.
    for (size_t i = 0; i < 3; ++i) along.insert(std::round(Wrap180(spiral[i].rotation)));
    EXPECT_EQ(along, (std::multiset<float>{-150, -30, 90}));
    const int span = stepFrame(boss8::kTurnSteps);
    EXPECT_EQ(span, static_cast<int>(std::lround(1.8 * 30))) << "the spiral lasts 1.8 s";
    float total = 0;
    for (int k = 0; k <= span; ++k) {
        const size_t f = static_cast<size_t>(first - 1 + k);
        // Frame 0 holds one step and so turns 7 degrees; frame 2 holds seven and turns 49.
        EXPECT_NEAR(a->turns[f], Wrap180(turn * static_cast<float>(stepsInFrame[k])), 1e-3f) << "frame " << k;
        // The end frame is left out here: steps 354 to 359 still turn the boss in it, but the
        // drift is allowed again before that frame is over, as the check after the loop expects.
        if (k < span) {
            EXPECT_FALSE(a->dash[f]) << "no drift during the spiral";
        }
        total += turn * static_cast<float>(stepsInFrame[k]);
    }
    EXPECT_FLOAT_EQ(total, turn * 360) << "seven full turns";
    EXPECT_TRUE(a->dash[static_cast<size_t>(first - 1 + span)]);
    EXPECT_FLOAT_EQ(a->turns[static_cast<size_t>(first + span)], 0);
}

INSTANTIATE_TEST_SUITE_P(LeftAndRight, Boss8Spiral, ::testing::Values(-7.0f, 7.0f),
                         [](const auto& tp) { return tp.param < 0 ? "Left" : "Right"; });

TEST(Boss8Ring, ChargesToThePortalThenFiresASlowRingWithSixTurrets) {
    std::unique_ptr<Boss8Arena> a = OpeningWith(Opening::Ring);
    ASSERT_NE(a, nullptr);
    a->Run(26);
    const std::vector<Shot> ring = a->FirstVolleys();
    ASSERT_EQ(ring.size(), 3u * 120u) << "120 volleys of three";
    for (const Shot& s : ring) EXPECT_FLOAT_EQ(s.speed, kShotSpeed) << "ring bullets keep their speed";
    // 100 physics steps, each 4 % of the remaining way: 1.7 % of the way is left.
    const Vec3 at = a->positions[static_cast<size_t>(ring.front().frame - 1)];
    // The start is 12 units below the portal, so about 0.2 units remain and the ring begins near y
    // = 151.8. The x of both points is 33, so x should not move at all.
    const float left = std::pow(0.96f, 100.0f);
    EXPECT_NEAR(at.x, kPortal.x + (kStart.x - kPortal.x) * left, 0.01f);
    EXPECT_NEAR(at.y, kPortal.y + (kStart.y - kPortal.y) * left, 0.01f);
    // A turret with each 20th volley, in the arena's random area.
    ASSERT_EQ(a->turrets.size(), 6u);
    std::vector<int> volleyFrames;
    // The shots are in frame order and three to a volley, so every third one gives its volley's
    // frame.
    for (size_t i = 0; i < ring.size(); i += 3) volleyFrames.push_back(ring[i].frame);
    for (size_t k = 0; k < 6; ++k) {
        const Placed& t = a->turrets[k];
        // Turrets come every 60 steps and volleys every 3, so turret k belongs to volley 20 * k.
        EXPECT_EQ(t.frame, volleyFrames[20 * k]) << "turret " << k;
        EXPECT_GE(t.at.x, boss8::kAreaMinX);
        EXPECT_LE(t.at.x, boss8::kAreaMaxX);
        EXPECT_GE(t.at.y, boss8::kAreaMinY);
        EXPECT_LE(t.at.y, boss8::kAreaMaxY);
        EXPECT_EQ(t.at.y, std::round(t.at.y)) << "whole units of y";
        EXPECT_EQ(a->puffs[k].at, t.at) << "a puff where each turret comes";
    }
    // One degree a step, always the same way: one full turn.
    float total = 0;
    int steps = 0;
    const float way = a->turns[static_cast<size_t>(ring.front().frame - 1)];
    EXPECT_EQ(std::fabs(way), 1.0f);
    // The ring's steps run from its first volley to three steps past its last.
    const size_t from = static_cast<size_t>(ring.front().frame - 1);
    // Steps 358 and 359 follow the last volley within 3 frames. The window runs a few frames
    // further to catch them both and is cut at the end of the recording.
    const size_t to = std::min(a->turns.size(), static_cast<size_t>(ring.back().frame + 6));
    for (size_t f = from; f < to; ++f) {
        const float t = a->turns[f];
        // A step takes 1.5 frames, so about one frame in three passes without a turn.
        if (t == 0) continue;
        EXPECT_EQ(t, way);
        total += t;
        ++steps;
    }
    EXPECT_EQ(steps, 360);
    EXPECT_FLOAT_EQ(std::fabs(total), 360);
    // A step every 0.05 s: the last volley (step 357) comes 17.85 s after the first, to the frame.
    const double last = 357 * static_cast<double>(boss8::kRingStep);
    // 17.85 s is 535.5 frames, so the last volley shows up 536 frames after the first.
    EXPECT_EQ(ring.back().frame - ring.front().frame, static_cast<int>(std::ceil(last / kFrame - 1e-3)));
}

TEST(Boss8Turrets, APairAtTheTwoSidesThenFiveSecondsOfWaiting) {
    std::unique_ptr<Boss8Arena> a = OpeningWith(Opening::Turrets);
    ASSERT_NE(a, nullptr);
    ASSERT_GE(a->turrets.size(), 2u);
    EXPECT_EQ(a->turrets[0].at, boss8::kTurretSpots[0]);
    EXPECT_EQ(a->turrets[1].at, boss8::kTurretSpots[1]);
    EXPECT_EQ(a->turrets[0].frame, a->turrets[1].frame);
    ASSERT_GE(a->puffs.size(), 2u);
    EXPECT_EQ(a->puffs[0].at, boss8::kTurretSpots[0]);
    EXPECT_EQ(a->puffs[1].at, boss8::kTurretSpots[1]);
    // The next attack comes after the 5 s wait and a pause of 3 or 4 s.
    a->Run(10);
    const int placed = a->turrets[0].frame;
    // 5 s of waiting and at least 3 s of pause make 240 frames; one frame is allowed for rounding.
    for (const Shot& s : a->shots) EXPECT_GE(s.frame - placed, 8 * 30 - 1);
    // Starts at 2 to pass over the opening pair itself.
    for (size_t i = 2; i < a->turrets.size(); ++i) EXPECT_GE(a->turrets[i].frame - placed, 8 * 30 - 1);
}

// The visible attacks between the start and each eye rocket, from what the boss made.
struct Cycle {
    int attacks = 0;
};

// Walks the three frame-ordered records side by side, one cursor each. The count begins with one
// open cycle and each rocket opens another, so the last entry is a cycle that no rocket has
// closed.
std::vector<Cycle> Cycles(const Boss8Arena& a) {
    std::vector<Cycle> out(1);
    size_t r = 0, s = 0, t = 0;
    // Far enough back that the very first shot counts as the start of an attack.
    int lastShot = -100;
    for (int f = 1; f <= a.frame; ++f) {
        for (; s < a.shots.size() && a.shots[s].frame == f; ++s) {
            if (f - lastShot > 30) ++out.back().attacks;  // a new spiral or ring
            lastShot = f;
        }
        for (; t < a.turrets.size() && a.turrets[t].frame == f; ++t) {
            // A pair at the sides is the turret attack; the ring's own turrets come with its shots.
            if (a.turrets[t].at == boss8::kTurretSpots[0]) ++out.back().attacks;
        }
        for (; r < a.rockets.size() && a.rockets[r].frame == f; ++r) out.push_back({});
    }
    return out;
}

TEST(Boss8Eye, ClosesOpensAndFiresAfterEveryFourthAttackCountingTheEmptyOnes) {
    bool fewerThanFour = false;
    int eyeAttacks = 0;
    for (int seed : {1, 2, 3, 4, 5, 6}) {
        Boss8Arena a(seed);
        a.Run(200);
        const std::vector<Cycle> cycles = Cycles(a);
        // Stops before the last cycle, which the end of the run cut short.
        for (size_t i = 0; i + 1 < cycles.size(); ++i) {
            // The count can fall below four, because an attack that leaves nothing in the scene is
            // not seen here, but it can never go above.
            EXPECT_LE(cycles[i].attacks, boss8::kAttacksPerEye) << "seed " << seed << " cycle " << i;
            fewerThanFour = fewerThanFour || cycles[i].attacks < boss8::kAttacksPerEye;
        }
        for (const EyeRocket& r : a.rockets) {
            ++eyeAttacks;
            const size_t f = static_cast<size_t>(r.frame - 1);
            EXPECT_FLOAT_EQ(r.damage, boss8::kRocketDamage);
            EXPECT_EQ(r.shooter, a.boss->gameObject());
            // Half-closed, 0.1 s later closed, 2.5 s later open with the rocket.
            EXPECT_EQ(a.eyeSprites[f], "open");
            EXPECT_EQ(a.eyeSprites[f - 1], "closed");
            // 2.5 s is 75 frames, so the eye is closed from f - 75 to f - 1; the 0.1 s of
            // half-closed before that is the three frames f - 78 to f - 76.
            EXPECT_EQ(a.eyeSprites[f - 75], "closed");
            EXPECT_EQ(a.eyeSprites[f - 76], "half");
            EXPECT_EQ(a.eyeSprites[f - 78], "half");
            EXPECT_FALSE(a.dash[f - 40]) << "no drift while the eye closes";
        }
    }
    // Without enough rockets the checks in the loop above would pass with little or nothing
    // tested.
    EXPECT_GE(eyeAttacks, 6);
    EXPECT_TRUE(fewerThanFour) << "an attack that does nothing still counts toward the eye";
}

TEST(Boss8Eye, TheRocketLeavesTheMuzzleAlongTheGunAndTheEyeNoLongerBlinks) {
    Boss8Arena a(2);
    a.Run(200);
    ASSERT_FALSE(a.rockets.empty());
    const EyeRocket& r = a.rockets.front();
    // The gun turns with the boss, so it is compared where it pointed in the frame before.
    const size_t f = static_cast<size_t>(r.frame - 1);
    EXPECT_NEAR(Wrap180(r.rotation - a.gunTurns[f - 1]), 0, 1e-3f);
    EXPECT_NEAR(r.at.x, a.muzzleAt[f - 1].x, 1e-3f);
    EXPECT_NEAR(r.at.y, a.muzzleAt[f - 1].y, 1e-3f);
    // After the eye attack the eye shows the open picture until the next one: no more blinks.
    const size_t next =
        a.rockets.size() > 1 ? static_cast<size_t>(a.rockets[1].frame - 1) - 80 : a.eyeSprites.size();
    for (size_t i = f; i < next; ++i) EXPECT_EQ(a.eyeSprites[i], "open") << "frame " << i;
}

TEST(Boss8Drift, GlidesToARandomSpotEveryFourToSevenSecondsOnlyWhileAllowed) {
    // Built without the boss 8 flag and with the drift started by hand, so that no attack moves
    // the boss or switches the drift off.
    Boss8Arena a(5, false);
    a.Run(kFrame);
    a.boss->StartRoutine("BOSS8DASH");
    a.Run(3.9f);
    for (const Vec3& p : a.positions) EXPECT_EQ(p, kStart) << "the first wait is 4 to 7 s";
    a.Run(60);
    std::vector<Vec3> stops;  // where each glide came to rest
    for (size_t i = 1; i + 1 < a.positions.size(); ++i) {
        // A stop is a frame that moved the boss and is followed by one that did not. Both
        // neighbours are needed, hence the loop's bounds.
        const bool moved = a.positions[i] != a.positions[i - 1];
        const bool stillNext = a.positions[i + 1] == a.positions[i];
        if (moved && stillNext) stops.push_back(a.positions[i]);
    }
    ASSERT_GE(stops.size(), 8u) << "60 s hold 8 to 15 glides";
    EXPECT_LE(stops.size(), 16u);
    for (const Vec3& p : stops) {
        EXPECT_GE(p.x, boss8::kAreaMinX - 0.5f);
        EXPECT_LE(p.x, boss8::kAreaMaxX + 0.5f);
        EXPECT_GE(p.y, boss8::kAreaMinY - 0.5f);
        EXPECT_LE(p.y, boss8::kAreaMaxY + 0.5f);
    }
    a.boss->boss8Dash = false;
    a.Run(2.1f);  // a glide under way finishes
    const Vec3 held = a.boss->gameObject()->position();
    // Well past the longest wait of 7 s, so a drift still allowed would have shown itself.
    a.Run(20);
    EXPECT_EQ(a.boss->gameObject()->position(), held);
}

TEST(Boss8End, CancelarFinalStopsTheBossAndKillsEveryOtherEnemyWithFiveCoins) {
    Boss8Arena a(1);
    GameObject* coin = MakeTemplate(a.w.engine(), "Coin");
    std::vector<Enemy*> others;
    for (int i = 0; i < 3; ++i) {
        auto* e = a.w.CreateWith<Enemy>("Square" + std::to_string(i), {10.0f * i, 130, 0});
        e->gameObject()->tag = "Enemy";
        e->health = 50;
        e->coinPrefab = coin;
        others.push_back(e);
    }
    // Past the 4 s wait, so the attack routine and the drift are both running when the message
    // comes.
    a.Run(5);
    ASSERT_TRUE(a.boss->IsRoutineRunning("BOSS8Coroutine"));
    ASSERT_TRUE(a.boss->IsRoutineRunning("BOSS8DASH"));
    SendMessage(a.boss->gameObject(), "CancelarFinal");
    EXPECT_FALSE(a.boss->IsRoutineRunning("BOSS8Coroutine"));
    EXPECT_FALSE(a.boss->IsRoutineRunning("BOSS8DASH"));
    for (Enemy* e : others) EXPECT_TRUE(e->dying());
    EXPECT_FALSE(a.boss->dying()) << "the boss itself is spared";
    a.Run(kFrame);
    // Three enemies with five coins each.
    EXPECT_EQ(CountLive(a.w.scene(), "Coin(Clone)"), 15);
}

TEST(Boss8End, TheFinalBossDyingStopsItselfAndClearsTheField) {
    Boss8Arena a(4);
    a.boss->Boss8final = true;
    auto* square = a.w.CreateWith<Enemy>("Square", {5, 130, 0});
    square->gameObject()->tag = "Enemy";
    square->health = 50;
    a.Run(20);
    SendMessage(a.boss->gameObject(), "Die", 0);
    a.Run(kFrame);
    // The square may already be gone: whatever is left of it must be dying.
    const auto left = FindLive(a.w.scene(), "Square");
    for (GameObject* o : left) EXPECT_TRUE(o->GetComponent<Enemy>()->dying());
    EXPECT_FALSE(a.boss->IsRoutineRunning("BOSS8Coroutine"));
    // Counted after the frame in which the boss began to die. What was in the scene by then is
    // already on record, so any growth means a new attack.
    const size_t shotsBefore = a.shots.size(), turretsBefore = a.turrets.size();
    a.Run(6);
    EXPECT_EQ(a.shots.size(), shotsBefore) << "no attack goes on while it dies";
    EXPECT_EQ(a.turrets.size(), turretsBefore);
}

TEST(Boss8End, TheEyeFadesWithTheDyingBoss) {
    Boss8Arena a(4);
    a.boss->Boss8final = true;
    a.Run(5);
    EXPECT_FLOAT_EQ(a.eyeSr->color.a, 1);
    SendMessage(a.boss->gameObject(), "Die", 0);
    a.Run(3);
    const float bodyAlpha = a.boss->GetComponent<SpriteRenderer>()->color.a;
    EXPECT_LT(bodyAlpha, 0.7f) << "the death sequence fades the boss";
    // The margin lets the eye lag one small fade step behind the body.
    EXPECT_NEAR(a.eyeSr->color.a, bodyAlpha, 0.0101f) << "the eye follows within a frame";
}

TEST(Boss8Gun, ItsOwnBulletsFlyStraightAlongTheGunAtDoubleSpeed) {
    // The second pass, with an ordinary gunman, is the control: it shows that these settings do
    // spread the shots, so the straight flight in the first pass belongs to boss 8.
    for (bool boss8 : {true, false}) {
        Boss8Arena a(7, boss8);
        a.boss->ammoType = 0;
        // Gun shots now come from the shot template, so Collect records them along with the
        // bullets of the attacks.
        a.boss->bulletPrefab = a.shotTpl;
        a.boss->startAimInt = 3;
        a.boss->aimSpeed = 2;
        a.boss->machinegunCont = 1;  // bursts: every shot gets a spread
        a.boss->machinegunCant = 4;
        a.boss->damage = 3;
        a.boss->isBoss8 = boss8;
        // Ends before the first attack at 4 s, which would move or turn the boss.
        a.Run(3);
        std::vector<Shot> gunShots;
        for (const Shot& s : a.shots) {
            // The gun's bullets carry 9, three times the damage set above, and are picked out by
            // it.
            if (s.damage == 9) gunShots.push_back(s);
        }
        ASSERT_GE(gunShots.size(), 4u) << (boss8 ? "boss 8" : "another gunman");
        bool spread = false;
        for (const Shot& s : gunShots) {
            EXPECT_FLOAT_EQ(s.speed, boss8 ? 2 * kShotSpeed : kShotSpeed);
            // Each shot is compared with the gun as it points at the end of the run, which works
            // only while the gun holds its direction throughout.
            spread = spread || std::fabs(Wrap180(s.rotation - a.gun->rotation())) > 0.01f;
        }
        EXPECT_EQ(spread, !boss8);
    }
}

// ---- The eye ---------------------------------------------------------------------------------------

struct EyeRig {
    // An eye on its own, without a boss. No frame has run yet when the rig is ready, and the last
    // test depends on that.
    EyeRig() {
        w.engine().random().Seed(11);
        GameObject* o = w.Create("BossEye");
        sr = o->AddComponent<SpriteRenderer>();
        eye = o->AddComponent<eyeScript>();
        eye->spriteAbierto = "open";
        eye->spriteMedio = "half";
        eye->spriteCerrado = "closed";
        sr->sprite = "open";
    }
    TestWorld w;
    SpriteRenderer* sr = nullptr;
    eyeScript* eye = nullptr;
};

TEST(EyeScript, SetSpriteShowsClosedHalfOrOpen) {
    EyeRig r;
    // The eye has to start first; until then SetSprite changes nothing.
    r.w.Frames(1);
    struct Case {
        int i;
        const char* sprite;
    };
    // 3 means closed and 1 half; the other numbers tried, negative ones included, mean open. No
    // frame passes between the cases, so a blink cannot get in between.
    for (const Case& c : {Case{3, "closed"}, Case{1, "half"}, Case{0, "open"}, Case{3, "closed"},
                          Case{2, "open"}, Case{1, "half"}, Case{7, "open"}, Case{-1, "open"}}) {
        SendMessage(r.eye->gameObject(), "SetSprite", c.i);
        EXPECT_EQ(r.sr->sprite, c.sprite) << c.i;
    }
}

TEST(EyeScript, BlinksEveryThreeOrFourSecondsUntilTold) {
    EyeRig r;
    std::vector<std::pair<int, std::string>> changes;
    std::string last = r.sr->sprite;
    for (int f = 0; f < 30 * 30; ++f) {
        r.w.Frames(1);
        // The assignment inside the braces stores the new picture and also makes it the one that
        // the next frame is compared with.
        if (r.sr->sprite != last) changes.push_back({f, last = r.sr->sprite});
    }
    // Even with the longest wait, a blink and its pause take about 4.2 s, so 30 s holds at least
    // six blinks of four changes each.
    ASSERT_GE(changes.size(), 4u * 6u);
    int blinkStart = -1000;
    // Takes the changes four at a time, one blink per group, and drops a blink that the end of the
    // run cut off.
    for (size_t i = 0; i + 3 < changes.size(); i += 4) {
        EXPECT_EQ(changes[i].second, "half");
        EXPECT_EQ(changes[i + 1].second, "closed");
        EXPECT_EQ(changes[i + 2].second, "half");
        EXPECT_EQ(changes[i + 3].second, "open");
        // 0.06 s apart: one or two frames at 30 frames a second, the three steps 0.18 s in all.
        for (size_t k = i; k < i + 3; ++k) {
            const int apart = changes[k + 1].first - changes[k].first;
            EXPECT_TRUE(apart == 1 || apart == 2) << "apart " << apart;
        }
        EXPECT_NEAR((changes[i + 3].first - changes[i].first) * kFrame, 0.18f, kFrame);
        if (i > 0) {
            const int gap = changes[i].first - changes[i - 1].first;
            // The gap runs from the eye opening to the next half-closing: 3 s or 4 s, which is 90
            // or 120 frames, give or take one.
            EXPECT_TRUE(std::abs(gap - 90) <= 1 || std::abs(gap - 120) <= 1) << "gap " << gap;
        }
        blinkStart = changes[i].first;
    }
    SendMessage(r.eye->gameObject(), "SetBlink", false);
    SendMessage(r.eye->gameObject(), "SetSprite", 3);
    // Several times the longest wait between blinks, so a blink still scheduled would have changed
    // the picture.
    r.w.Seconds(20);
    EXPECT_EQ(r.sr->sprite, "closed") << "no blink after SetBlink false";
    SendMessage(r.eye->gameObject(), "SetBlink", true);
    // The longest wait and the blink itself take 4.18 s, so one blink must be over by now. The eye
    // was left closed, so only a blink can have opened it.
    r.w.Seconds(4.3f);
    EXPECT_EQ(r.sr->sprite, "open") << "a blink came and ended";
    (void)blinkStart;
}

TEST(EyeScript, ASetSpriteBeforeItsStartIsHarmless) {
    EyeRig r;
    SendMessage(r.eye->gameObject(), "SetSprite", 3);
    // The message came before the first frame and is dropped, not kept for later; the same message
    // after one frame takes effect.
    EXPECT_EQ(r.sr->sprite, "open");
    r.w.Frames(1);
    SendMessage(r.eye->gameObject(), "SetSprite", 3);
    EXPECT_EQ(r.sr->sprite, "closed");
}

}  // namespace
