// The camera's ease out for a boss fight: from the scene's zoom toward the fight's while a boss bar is up
// and its boss lives, back once the boss dies, over its time either way, holding while paused, and never
// touching the lens that the game's on-screen rules use.
#include "hud/BossFightZoom.h"

#include <gtest/gtest.h>

#include "support/BossFightKit.h"

namespace {

TEST(BossFightZoomEase, RunsFromTheScenesZoomToTheFightsSmoothly) {
    struct Case {
        float progress, zoom;
    };
    const Case cases[] = {{-1, 1.5f}, {0, 1.5f}, {0.5f, 1.25f}, {1, 1}, {2, 1}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(BossFightZoom::Eased(1.5f, 1, c.progress), c.zoom) << c.progress;
    // Gentle at both ends: the first and last tenth move less than a tenth of the way.
    EXPECT_LT(1.5f - BossFightZoom::Eased(1.5f, 1, 0.1f), 0.05f);
    EXPECT_LT(BossFightZoom::Eased(1.5f, 1, 0.9f) - 1, 0.05f);
}

class ZoomRig : public ::testing::Test {
public:
    void SetUp() override {
        cam = MakeLevelCamera(w);
        zoom = cam->gameObject()->AddComponent<BossFightZoom>();
        const BossFightParts fight = MakeBossFight(w, "Boss", {30, 0, 0}, 40, false);
        boss = fight.boss;
        barObject = fight.bar->gameObject();
        w.Frames(2);
    }
    GameObject* bar() { return barObject; }

    TestWorld w;
    Camera* cam = nullptr;
    BossFightZoom* zoom = nullptr;
    Enemy* boss = nullptr;
    GameObject* barObject = nullptr;
};

TEST_F(ZoomRig, EasesOutWhileTheBossFightsAndBackOnceItDies) {
    EXPECT_FLOAT_EQ(cam->zoom, 1.5f) << "no fight before the bar is up";
    bar()->SetActive(true);
    float last = cam->zoom;
    for (int i = 0; i < 15; ++i) {
        w.Frames(1);
        EXPECT_LT(cam->zoom, last) << "frame " << i;
        last = cam->zoom;
    }
    EXPECT_GT(cam->zoom, 1) << "half a second in, still on the way";
    w.Seconds(0.6f);
    EXPECT_FLOAT_EQ(cam->zoom, 1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 11) << "the lens stays the scene's";
    boss->health = 0;
    w.Frames(1);
    EXPECT_GT(cam->zoom, 1) << "the way back starts with the boss's death";
    w.Seconds(0.4f);
    EXPECT_LT(cam->zoom, 1.5f) << "and takes its time";
    w.Seconds(0.7f);
    EXPECT_FLOAT_EQ(cam->zoom, 1.5f);
}

TEST_F(ZoomRig, AGoneBossOrAHiddenBarEndsTheFight) {
    struct Case {
        const char* what;
        void (*end)(ZoomRig&);
    };
    const Case cases[] = {
        {"bar hidden", [](ZoomRig& r) { r.bar()->SetActive(false); }},
        {"boss destroyed", [](ZoomRig& r) { r.w.scene().Destroy(r.boss->gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar()->SetActive(true);
        w.Seconds(1.2f);
        ASSERT_FLOAT_EQ(cam->zoom, 1);
        c.end(*this);
        w.Seconds(1.2f);
        EXPECT_FLOAT_EQ(cam->zoom, 1.5f);
    }
}

TEST_F(ZoomRig, HoldsWhilePaused) {
    bar()->SetActive(true);
    w.Seconds(0.4f);
    const float held = cam->zoom;
    w.time().timeScale = 0;
    w.Frames(30);
    EXPECT_EQ(cam->zoom, held);
    w.time().timeScale = 1;
    w.Frames(1);
    EXPECT_LT(cam->zoom, held);
}

}  // namespace

namespace {

// A boss far off in its own room leaves the view close; walking within reach of it widens the view.
TEST_F(ZoomRig, AReachKeepsTheViewCloseWhileTheBossIsFarOff) {
    zoom->reach = 20;  // the boss stands 30 units off
    bar()->SetActive(true);
    w.Seconds(1.2f);
    EXPECT_FLOAT_EQ(cam->zoom, 1.5f) << "out of reach: no ease";
    cam->gameObject()->SetPosition({15, 0, -10});
    w.Seconds(1.2f);
    EXPECT_FLOAT_EQ(cam->zoom, 1) << "within reach: the fight's zoom";
    cam->gameObject()->SetPosition({-15, 0, -10});
    w.Seconds(1.2f);
    EXPECT_FLOAT_EQ(cam->zoom, 1.5f) << "out of reach again: back";
}

}  // namespace
