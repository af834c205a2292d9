/*
 * Checks the life of a spawn point frame by frame: it waits, blinks, makes its enemy or blast,
 * sends signals to camera, health bar and sound, and then removes itself. Each test builds a fresh
 * fixture, sets the point's fields before the first frame and steps the world. What came out is
 * read from the scene, where the copy is called "Square(Clone)", and from the probes that store
 * received messages. Frame numbers count from 1 at the level start.
 */
#include "level/SpawnPointScript.h"

#include <gtest/gtest.h>

#include "enemies/Enemy.h"
#include "arena/explosionScript.h"
#include "platform/render/SpriteRenderer.h"
#include "support/MessageProbe.h"
#include "support/TestWorld.h"

namespace {

// One spawn point with a sprite, an enemy template and probes on the camera, health bar and sound.
struct SpawnFixture {
    // The world must stay the first member, because the initialisers below use it and members are
    // built in declaration order. Once the point has removed itself, point, sp and sprite must not
    // be used.
    TestWorld w;
    MessageProbe* camera = w.CreateWith<MessageProbe>("Main Camera");
    MessageProbe* bar = w.CreateWith<MessageProbe>("BossHealthContainer");
    MessageProbe* sound = w.CreateWith<MessageProbe>("AudioManager");
    GameObject* enemyTpl = w.engine().templates().Create("Square");
    GameObject* point = w.Create("Spawn", {5, 6, 0});
    SpawnPointScript* sp = nullptr;
    SpriteRenderer* sprite = nullptr;

    SpawnFixture() {
        enemyTpl->AddComponent<MessageProbe>();
        Enemy* e = enemyTpl->AddComponent<Enemy>();
        e->health = 300;
        sprite = point->AddComponent<SpriteRenderer>();
        // Grey differs from each warning colour, so a test can tell a blink from a return to the
        // point's own colour.
        sprite->color = Color{0.5f, 0.5f, 0.5f, 1};
        sp = point->AddComponent<SpawnPointScript>();
        sp->spawneableEnemy = enemyTpl;
        sp->spriteShape = 2;
    }

    // Runs frames until the point is gone, noting the first red frame and the frame the enemy appeared.
    void Run(int& firstBlink, int& made, int& gone, Color blink) {
        // The Ref turns empty when the point is destroyed, which a plain pointer would not show.
        // It is tested again after each frame because the point may vanish during that frame.
        // Callers pass in -1 for the three results, and one that stays -1 means the event did not
        // happen within 400 frames.
        Ref<GameObject> ref(point);
        for (int f = 1; f <= 400 && ref; ++f) {
            w.Frames(1);
            auto* current = ref ? point->GetComponent<SpriteRenderer>() : nullptr;
            if (firstBlink < 0 && current && current->color == blink) firstBlink = f;
            if (made < 0 && w.scene().Find("Square(Clone)")) made = f;
            if (!ref) gone = f;
        }
    }
};

// A start value shifts the whole timeline: a plain point makes its enemy on frame 85 from timer 0
// and on frame 115 from -30. An explosion point goes off on frame 81, and the water lead of 39
// brings that to 81 - 39 = 42 and its end to 100 - 39 = 61.
struct TimelineCase {
    int timer;  // the scene value
    bool water;
    bool explosion;
    int made, gone;  // frames after the level start
};

TEST(SpawnPoint, TimelinesCountFramesFromTheSceneTimer) {
    const TimelineCase cases[] = {
        {0, false, false, 85, 100},  {-30, false, false, 115, 130}, {0, false, true, 81, 100},
        {-10, false, true, 91, 110}, {0, true, true, 42, 61},  // the water variant runs 39 frames ahead
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("timer " + std::to_string(c.timer) + (c.water ? " water" : "") +
                     (c.explosion ? " explosion" : ""));
        SpawnFixture f;
        f.sp->timer = c.timer;
        f.sp->isWater = c.water;
        f.sp->isExplosion = c.explosion;
        f.sp->bornActive = true;
        int firstBlink = -1, made = -1, gone = -1;
        f.Run(firstBlink, made, gone, Color{1, 0, 0, 1});
        EXPECT_EQ(made, c.made);
        EXPECT_EQ(gone, c.gone);
    }
}

TEST(SpawnPoint, EdgeCaseTimersFromTheirSceneValue) {
    // Scene timer -30, active from the start: first red on frame 30, enemy on 115, gone on 130.
    SpawnFixture f;
    f.sp->timer = -30;
    f.sp->bornActive = true;
    int firstBlink = -1, made = -1, gone = -1;
    f.Run(firstBlink, made, gone, Color{1, 0, 0, 1});
    // The counter gets from -30 to 0 on this frame, and that is where the blinking starts. The two
    // later events are the usual 85 and 100, each moved back by 30.
    EXPECT_EQ(firstBlink, 30);
    EXPECT_EQ(made, 115);
    EXPECT_EQ(gone, 130);

    // Water explosion point with scene timer 0 explodes on its 42nd frame and its explosion is not green.
    SpawnFixture g;
    // The template needs this component so that the copy carries an isGreen flag to read.
    g.enemyTpl->AddComponent<explosionScript>();
    g.sp->timer = 0;
    g.sp->isWater = true;
    g.sp->isExplosion = true;
    Ref<GameObject> madeRef;
    int exploded = -1;
    for (int frame = 1; frame <= 60 && exploded < 0; ++frame) {
        g.w.Frames(1);
        if (GameObject* e = g.w.scene().Find("Square(Clone)")) {
            exploded = frame;
            madeRef = e;
        }
    }
    EXPECT_EQ(exploded, 42);
    ASSERT_TRUE(madeRef);
    EXPECT_FALSE(madeRef->GetComponent<explosionScript>()->isGreen);
    EXPECT_TRUE(g.sound->Got("asteroidd"));
    EXPECT_TRUE(g.camera->Got("ShakeMessage 13,13"));
}

TEST(SpawnPoint, TheBlastOfAnExplosionPointIsGreenUnlessItIsWater) {
    for (const bool water : {false, true}) {
        SCOPED_TRACE(water ? "water" : "not water");
        SpawnFixture f;
        f.enemyTpl->AddComponent<explosionScript>();
        // Neither bornActive nor setActive is used here, since an explosion point counts without
        // being activated, unlike the idle enemy point in the next test.
        f.sp->timer = 0;
        f.sp->isWater = water;
        f.sp->isExplosion = true;
        GameObject* blast = nullptr;
        for (int frame = 1; frame <= 200 && !blast; ++frame) {
            f.w.Frames(1);
            blast = f.w.scene().Find("Square(Clone)");
        }
        ASSERT_NE(blast, nullptr);
        EXPECT_EQ(blast->GetComponent<explosionScript>()->isGreen, !water);
    }
}

TEST(SpawnPoint, IdleUntilActivatedAndActivationIsOneWay) {
    SpawnFixture f;
    f.w.Frames(50);
    EXPECT_EQ(f.sp->timer, 0) << "an idle enemy point does not count";
    EXPECT_FALSE(f.sprite->enabled()) << "hidden while idle";
    f.sp->setActive();
    f.w.Frames(10);
    // No frame runs between this call and the check, so a second activation that restarted the
    // count would show up as something other than 10.
    f.sp->setActive();  // entering again keeps the count
    EXPECT_EQ(f.sp->timer, 10);
}

TEST(SpawnPoint, AnExplosionPointShowsItsBlinksWhileItWarns) {
    struct Case {
        bool water;
        Color blink;
    };
    for (const Case& c : {Case{false, Color{0, 1, 0, 1}}, Case{true, Color{0, 0, 1, 1}}}) {
        SCOPED_TRACE(c.water ? "water" : "plain");
        SpawnFixture f;
        f.sp->isExplosion = true;
        f.sp->isWater = c.water;
        // Starting at -39 cancels the water lead of 39, so both variants go off on frame 81. The
        // loop stops at 79, while the warning is still running.
        f.sp->timer = c.water ? -39 : 0;  // the same warning length for both
        int blinks = 0, restores = 0;
        for (int frame = 1; frame <= 79; ++frame) {
            f.w.Frames(1);
            ASSERT_TRUE(f.sprite->enabled()) << "frame " << frame << ": the warning is visible";
            if (f.sprite->color == c.blink) ++blinks;
            if (f.sprite->color == (Color{0.5f, 0.5f, 0.5f, 1})) ++restores;
        }
        EXPECT_GT(blinks, 20) << "it blinks in its warning colour";
        EXPECT_GT(restores, 20) << "and back to its own";
    }
}

TEST(SpawnPoint, MakesItsEnemyWithTheShapeAndBossSignals) {
    SpawnFixture f;
    f.sp->bornActive = true;
    f.sp->isBoss = true;
    // The enemy appears on frame 85 and the point removes itself on frame 100, so after 86 frames
    // the copy exists and its signals have gone out.
    f.w.Frames(86);
    GameObject* made = f.w.scene().Find("Square(Clone)");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->position(), (Vec3{5, 6, 0}));
    EXPECT_TRUE(made->GetComponent<MessageProbe>()->Got("SetSpriteShape 2"));
    EXPECT_TRUE(f.camera->Got("ShakeMessage 50,15"));
    EXPECT_TRUE(f.bar->Got("ActiveBar 300")) << "the bar starts with the boss's full health";
}

// A point whose template field is empty skips only the copy: the signals of that frame still go out
// and the point still spends itself on time.
TEST(SpawnPoint, AnEmptyTemplateSkipsOnlyTheCopy) {
    struct Case {
        bool explosion;
        const char* probe;
        const char* message;
    };
    const Case cases[] = {
        {false, "camera", "ShakeMessage 50,15"},
        {false, "bar", "ActiveBar 0"},
        {true, "sound", "asteroidd"},
        {true, "camera", "ShakeMessage 13,13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.explosion ? "explosion point: " : "boss point: ") + c.message);
        SpawnFixture f;
        f.sp->spawneableEnemy = nullptr;
        f.sp->isExplosion = c.explosion;
        f.sp->isBoss = !c.explosion;
        f.sp->bornActive = true;
        int firstBlink = -1, made = -1, gone = -1;
        f.Run(firstBlink, made, gone, Color{1, 0, 0, 1});
        EXPECT_EQ(made, -1) << "nothing to copy";
        EXPECT_EQ(gone, 100) << "the point still removes itself";
        // The table holds probe names instead of pointers because each case builds its own
        // fixture, and the probes exist only from then on.
        MessageProbe* probe = std::string(c.probe) == "camera" ? f.camera
                              : std::string(c.probe) == "bar"  ? f.bar
                                                               : f.sound;
        EXPECT_TRUE(probe->Got(c.message));
    }
}

TEST(SpawnPoint, HealerPointMakesAMarkedCandidate) {
    SpawnFixture f;
    f.sp->isHealer = true;
    f.sp->bornActive = true;
    Ref<GameObject>* slots[] = {&f.sp->enemy1, &f.sp->enemy2, &f.sp->enemy3, &f.sp->enemy4,
                                &f.sp->enemy5, &f.sp->enemy6, &f.sp->enemy7};
    // All seven candidates are the same template, so the copy has the same name whichever is
    // picked. The healer flag and shape 3, in place of the fixture's shape 2, show that the healer
    // path was taken.
    for (auto* s : slots) *s = f.enemyTpl;
    f.w.Frames(86);
    GameObject* made = f.w.scene().Find("Square(Clone)");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->GetComponent<Enemy>()->isHealer);
    EXPECT_TRUE(made->GetComponent<MessageProbe>()->Got("SetSpriteShape 3"));
}

}  // namespace
