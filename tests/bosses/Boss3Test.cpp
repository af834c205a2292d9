// Boss 3's companion and last form, and the shape levels they and the spawn points use: the frozen
// companion, the strengthened shapes, the last form's bar, arena rectangle, cruise-and-coast cycle and
// its bounces off the "WallLR" and "WallUD" strips.
#include "bosses/Boss3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bosses/Register.h"
#include "enemies/FighterKinds.h"
#include "enemies/ShooterBullet.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/AnimationLibrary.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "support/MessageProbe.h"
#include "support/PhysicsWorldFixture.h"

namespace {

// A fighter with a body, a sprite, a marker and a holder with its weapon, as the boss templates build it.
struct Fighter {
    GameObject* object = nullptr;
    ShooterBullet* s = nullptr;
    GameObject* holder = nullptr;
    GameObject* weapon = nullptr;
    GameObject* marker = nullptr;
};

// The components are only filled in here. Their start-up waits for the world's next frame, so a
// caller can still change health, level or flags on the returned fighter and have the start-up see
// the change.
Fighter MakeFighter(PhysicsTestWorld& w, const std::string& name, Vec2 at) {
    Fighter f;
    f.object = w.Create(name, {at.x, at.y, 0});
    f.object->tag = "Enemy";
    f.object->AddComponent<SpriteRenderer>()->sprite = "start";
    f.object->AddComponent<Rigidbody2D>();
    f.object->AddComponent<BoxCollider2D>()->size = {2, 2};
    f.holder = w.Create("Holder", {}, f.object);
    f.holder->AddComponent<Rigidbody2D>()->bodyType = static_cast<int>(BodyType::Kinematic);
    f.weapon = w.Create("Axe", {}, f.holder);
    f.weapon->AddComponent<Animator>();
    f.weapon->AddComponent<BoxCollider2D>()->isTrigger = true;
    f.marker = w.Create("Target", {}, f.object);
    f.s = f.object->AddComponent<ShooterBullet>();
    f.s->isMelee = true;
    f.s->health = 100;
    f.s->damage = 2;
    f.s->pistolContainer = f.holder;
    f.s->weapon = f.weapon;
    // The axe fills both the weapon and the pistol slot, so code reaching either one ends at the
    // same animator and trigger.
    f.s->pistol = f.weapon;
    f.s->target = f.marker;
    f.s->sprite1 = "shape1";
    f.s->sprite2 = "shape2";
    f.s->sprite3 = "shape3";
    f.s->sprite4 = "shape4";
    return f;
}

// One world with a camera probe, a bar probe and a player. The tests that run a table of cases
// build a fresh world for each row instead, so nothing registered in this set-up reaches those.
class Boss3Parts : public ::testing::Test {
protected:
    void SetUp() override {
        FighterKinds& parts = FighterKinds::Of(w.engine());
        parts.Add(std::make_unique<Boss3Max>());
        parts.AddMessage("StopBoss3", &StopBoss3);
        parts.AddRoutine("boss3MAXCorroutine", &boss3MAXCorroutine);
        // Both states are in the library before any fighter exists, because the tests later ask
        // the axe's animator for AxeAnim by name.
        for (const char* state : {"AxeAnim", "AxeAnimSlow"}) {
            AnimationState st;
            st.name = state;
            st.loop = true;
            animations.Add("", st);
        }
        w.engine().SetService<AnimationLibrary>(&animations);
        camera = w.CreateWith<MessageProbe>("Main Camera");
        bar = w.CreateWith<MessageProbe>("BHC2");
        // The player stands at y 100, below the arena's lower edge of 125 and 40 units under the
        // last forms that start at (30, 140), so the two bodies do not meet.
        GameObject* player = w.Ball("Player", {30, 100});
        player->tag = "Player";
    }
    // A last form at `at` whose health and shape level are given.
    Fighter LastForm(Vec2 at, float health = 500, int shape = 1) {
        // These fields must be set before the first frame, because the start-up multiplies health
        // by the shape level: 500 at level 1 stays 500, while 450.7 at level 2 becomes 901.4.
        Fighter f = MakeFighter(w, "Boss3Max", at);
        f.s->isBoss3Max = true;
        f.s->health = health;
        f.s->spriteShape = shape;
        f.object->GetComponent<Rigidbody2D>()->freezeRotation = true;
        return f;
    }
    // Runs before the fixture's members are destroyed, so the engine no longer points at the
    // library while world and library go away.
    void TearDown() override { w.engine().SetService<AnimationLibrary>(nullptr); }
    Vec2 Pos(const Fighter& f) { return f.object->position().xy(); }

    AnimationLibrary animations;
    PhysicsTestWorld w;
    MessageProbe* camera = nullptr;
    MessageProbe* bar = nullptr;
};

// Shape levels multiply damage and health by the level, change the look for levels 1 to 4 and grow the
// marker from level 3; upgrades multiply again.
TEST_F(Boss3Parts, ShapeLevelsMultiplyDamageAndHealthAndChangeTheLook) {
    struct Case {
        int level;
        int upgrades;
        // The product of the levels passed through, not the final level: starting at 2 with one
        // upgrade gives 2 x 3 = 6, so damage 2 becomes 12 and health 100 becomes 600.
        float factor;  // on damage and health
        const char* sprite;
        float marker;
    };
    // Level 0 leaves the values alone instead of multiplying them by zero, and level 5 still
    // multiplies and grows the marker but keeps the old sprite, as there are only four looks.
    const Case cases[] = {
        {0, 0, 1, "start", 1},     {1, 0, 1, "shape1", 1},    {2, 0, 2, "shape2", 1},
        {3, 0, 3, "shape3", 1.6f}, {4, 0, 4, "shape4", 1.6f}, {2, 1, 6, "shape3", 1.6f},
        {1, 2, 6, "shape3", 1.6f}, {5, 0, 5, "start", 1.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", upgrades " + std::to_string(c.upgrades));
        PhysicsTestWorld world;
        Fighter f = MakeFighter(world, "Square", {0, 0});
        SendMessage(f.object, "SetSpriteShape", c.level);  // as a spawn point does, before the start-up
        world.Frames(1);
        // No frame runs between these messages and the checks below, so each upgrade has to take
        // effect as soon as it is received.
        for (int i = 0; i < c.upgrades; ++i) SendMessage(f.object, "UpgradeShape");
        EXPECT_EQ(f.s->spriteShape, c.level + c.upgrades);
        EXPECT_FLOAT_EQ(f.s->damage, 2 * c.factor);
        EXPECT_FLOAT_EQ(f.s->health, 100 * c.factor);
        EXPECT_EQ(f.object->GetComponent<SpriteRenderer>()->sprite, c.sprite);
        EXPECT_FLOAT_EQ(f.marker->localScale().x, c.marker);
    }
}

TEST_F(Boss3Parts, StopBoss3FreezesTheCompanionWithItsAxeStoppedInAxeAnim) {
    Fighter mini = MakeFighter(w, "BOSS3mini(Clone)", {10, 10});
    // The boss's weapon and its container stand apart from the companion and the test hands it no
    // pointer to them, yet the freeze must straighten both.
    GameObject* bossWeapon = w.Create("BossWeapon", {});
    GameObject* bossHolder = w.Create("BossWeaponContainer", {});
    w.Frames(2);
    auto* body = mini.object->GetComponent<Rigidbody2D>();
    // Everything the freeze resets first gets a value other than its target, so the checks below
    // cannot pass on untouched defaults.
    body->SetVelocity({4, -3});
    body->SetRotation(35);
    bossWeapon->SetLocalEulerAngles({10, 20, 30});
    bossHolder->SetRotation(-50);
    mini.weapon->GetComponent<Animator>()->speed = 3;
    mini.s->StartRoutine("AxeDash");
    SendMessage(mini.object, "StopBoss3");
    EXPECT_FALSE(mini.s->IsRoutineRunning("AxeDash"));
    EXPECT_EQ(body->velocity(), (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(body->rotation(), 0);
    EXPECT_EQ(bossWeapon->localEulerAngles(), (Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(bossHolder->rotation(), 0);
    // The companion's own holder is turned to 90 degrees, unlike the body and the boss's
    // container, which go to 0.
    EXPECT_FLOAT_EQ(mini.holder->GetComponent<Rigidbody2D>()->rotation(), 90);
    auto* axe = mini.weapon->GetComponent<Animator>();
    EXPECT_TRUE(axe->IsInState("AxeAnim"));
    EXPECT_FLOAT_EQ(axe->speed, 0);
    EXPECT_FALSE(mini.weapon->GetComponent<BoxCollider2D>()->enabled()) << "the frozen axe cannot hurt";
    // It stays where it was frozen.
    const Vec2 at = Pos(mini);
    w.Seconds(1);
    EXPECT_NEAR((Pos(mini) - at).Length(), 0, 0.05f);
}

TEST_F(Boss3Parts, TheLastFormRaisesItsBarWithItsShapedHealthAtOnce) {
    // The level has to be applied before the bar is raised; in the other order the message would
    // carry 450.
    Fighter form = LastForm({30, 140}, 450.7f, 2);
    w.Frames(1);
    EXPECT_TRUE(bar->Got("ActiveBar 901")) << "450.7 x 2, fraction dropped";
    EXPECT_FLOAT_EQ(form.s->health, 901.4f);
}

TEST_F(Boss3Parts, ALastFormOutsideTheArenaIsPutOnItsEdgeBeforeItMoves) {
    struct Case {
        Vec2 at, expected;
    };
    // Each axis is clamped by itself, x to 5..65 and y to 125..155: (-3, 200) breaks both limits
    // and lands on the corner (5, 155), while (40, 130) is inside and stays.
    const Case cases[] = {
        {{0, 140}, {5, 140}},   {{70, 140}, {65, 140}}, {{30, 120}, {30, 125}},
        {{30, 160}, {30, 155}}, {{-3, 200}, {5, 155}},  {{40, 130}, {40, 130}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
        PhysicsTestWorld world;
        RegisterBossComponents(world.engine().registry());
        world.CreateWith<MessageProbe>("BHC2");
        Fighter f = MakeFighter(world, "Boss3Max", c.at);
        f.s->isBoss3Max = true;
        f.s->spriteShape = 1;
        world.Frames(1);
        EXPECT_NEAR(Pos(f).x, c.expected.x, 1e-4f);
        EXPECT_NEAR(Pos(f).y, c.expected.y, 1e-4f);
        world.Seconds(1.5f);
        EXPECT_NEAR((Pos(f) - c.expected).Length(), 0, 0.01f) << "it waits 2 s before it moves";
    }
}

// After 2 s it sets off at once: 401 steps at one unit per step (|x| + |y| = 1), then it coasts down
// until a new course at the 700th step.
TEST_F(Boss3Parts, TheLastFormCruisesCoastsAndSetsOffAgain) {
    Fighter form = LastForm({30, 140});
    w.Frames(1);
    // Just past the 2 s wait, so the step counts below start close to the beginning of the cycle.
    w.Seconds(2.01f);
    auto* axe = form.weapon->GetComponent<Animator>();
    EXPECT_TRUE(axe->IsInState("AxeAnim"));
    EXPECT_FLOAT_EQ(axe->speed, 1.5f);
    w.Steps(2);
    const Vec2 course = form.s->Boss3movement;
    // The sum of the components is 1, not the length: a diagonal course of (0.5, 0.5) covers only
    // about 0.71 units a step.
    EXPECT_NEAR(std::fabs(course.x) + std::fabs(course.y), 1, 1e-5f);
    // The steps between 2 and 400 keep the course.
    w.Steps(300);
    EXPECT_EQ(form.s->Boss3movement, course);
    // Coasting divides each component by 1.02 a step and stops it below 0.1.
    w.Steps(150);
    const Vec2 slow = form.s->Boss3movement;
    EXPECT_LT(std::fabs(slow.x) + std::fabs(slow.y), 0.9f);
    // Even a component of 1 falls below 0.1 after 117 divisions, near step 520, so by about step
    // 590 both are zero.
    w.Steps(140);
    EXPECT_EQ(form.s->Boss3movement, (Vec2{0, 0})) << "at rest before the new course";
    // This passes step 700 by only a few steps, so the new course is read while it is still at
    // full size.
    w.Steps(120);
    const Vec2 next = form.s->Boss3movement;
    EXPECT_NEAR(std::fabs(next.x) + std::fabs(next.y), 1, 1e-5f) << "a new course after 700 steps";
}

TEST_F(Boss3Parts, TheLastFormMovesAtZeroHealthAndStopsBelowIt) {
    Fighter form = LastForm({30, 140}, 0);
    w.Frames(1);
    w.Seconds(2.01f);
    w.Steps(5);
    const Vec2 at = Pos(form);
    w.Steps(5);
    // Five steps cover between 3.5 units on a diagonal and 5 along an axis, so more than 3 means
    // that no step was skipped.
    EXPECT_GT((Pos(form) - at).Length(), 3) << "still cruising at exactly 0";
    form.s->health = -1;
    // A few steps let the routine notice the negative health before the resting place is noted.
    w.Steps(3);
    const Vec2 stopped = Pos(form);
    w.Steps(20);
    // Twenty cruising steps would cover at least 14 units, so half a unit leaves room for settling
    // but not for movement.
    EXPECT_LT((Pos(form) - stopped).Length(), 0.5f) << "no more steps below 0";
    EXPECT_FALSE(form.s->IsRoutineRunning("boss3MAXCorroutine"));
}

TEST_F(Boss3Parts, StripsReverseTheLastFormsCourseAndShakeTheCamera) {
    Fighter form = LastForm({30, 140});
    // The blocks stand clear of the 2 x 2 body, and the form is still in its 2 s wait, so the only
    // contacts are the ones the test calls by hand.
    GameObject* lr = w.Block("BumperLeft", {27, 140}, {1, 1}, true);
    lr->tag = "WallLR";
    GameObject* ud = w.Block("BumperTop", {30, 137}, {1, 1}, true);
    ud->tag = "WallUD";
    GameObject* other = w.Block("Other", {33, 140}, {1, 1}, true);
    w.Frames(1);
    // Unequal components with opposite signs show which one each strip reverses: WallLR turns x,
    // WallUD turns y and leaves the already turned x alone.
    form.s->Boss3movement = {0.4f, -0.6f};
    form.s->OnTriggerEnter2D(*other->GetComponent<Collider2D>());
    EXPECT_EQ(form.s->Boss3movement, (Vec2{0.4f, -0.6f})) << "other triggers change nothing";
    EXPECT_FALSE(camera->Got("ShakeMessage 5,10"));
    form.s->OnTriggerEnter2D(*lr->GetComponent<Collider2D>());
    EXPECT_EQ(form.s->Boss3movement, (Vec2{-0.4f, -0.6f}));
    form.s->OnTriggerEnter2D(*ud->GetComponent<Collider2D>());
    EXPECT_EQ(form.s->Boss3movement, (Vec2{-0.4f, 0.6f}));
    EXPECT_EQ(camera->Count("ShakeMessage 5,10"), 2) << "one shake per strip";
}

// Touching both strips in one step (a corner) reverses both components, through the physics.
TEST_F(Boss3Parts, ACornerOfStripsTurnsTheLastFormRoundBothWays) {
    Fighter form = LastForm({30, 140});
    GameObject* lr = w.Block("BumperLeft", {30, 140}, {1, 4}, true);
    lr->tag = "WallLR";
    GameObject* ud = w.Block("BumperTop", {30, 140}, {4, 1}, true);
    ud->tag = "WallUD";
    // Both strips lie across the form, so they stay off during the start-up frame; otherwise they
    // would be entered before there is a course to reverse.
    lr->GetComponent<Collider2D>()->SetEnabled(false);
    ud->GetComponent<Collider2D>()->SetEnabled(false);
    w.Frames(1);
    form.s->Boss3movement = {0.5f, 0.5f};
    lr->GetComponent<Collider2D>()->SetEnabled(true);
    ud->GetComponent<Collider2D>()->SetEnabled(true);
    // Each strip may act only once in these steps: a second reversal would bring back (0.5, 0.5)
    // and raise the shake count above 2.
    w.Steps(2);
    EXPECT_EQ(form.s->Boss3movement, (Vec2{-0.5f, -0.5f}));
    EXPECT_EQ(camera->Count("ShakeMessage 5,10"), 2);
}

}  // namespace
