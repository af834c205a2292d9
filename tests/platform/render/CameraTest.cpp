#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/FollowCamera.h"
#include "support/TestWorld.h"

namespace {

TEST(Camera, ConvertsBetweenWorldViewportAndScreen) {
    TestWorld w;
    Camera* cam = w.CreateWith<Camera>("Main Camera", {10, 20, -10});
    cam->orthographicSize = 5;  // 10 units high, 17.78 wide
    struct Case {
        Vec3 world;
        Vec2 viewport;
        Vec2 screen;
    } cases[] = {
        {{10, 20, 0}, {0.5f, 0.5f}, {640, 360}},
        {{10 - 5 * 16.0f / 9, 15, 0}, {0, 0}, {0, 720}},
        {{10 + 5 * 16.0f / 9, 25, 0}, {1, 1}, {1280, 0}},
        {{10, 25 + 1, 0}, {0.5f, 1.1f}, {640, -72}},
    };
    for (const Case& c : cases) {
        const Vec3 v = cam->WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-4);
        EXPECT_NEAR(v.y, c.viewport.y, 1e-4);
        EXPECT_NEAR(v.z, 10, 1e-4);  // depth in front of the camera
        const Vec2 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-2);
        EXPECT_NEAR(s.y, c.screen.y, 1e-2);
        const Vec3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-3);
        EXPECT_NEAR(back.y, c.world.y, 1e-3);
        const Vec3 back2 = cam->ViewportToWorldPoint({v.x, v.y, 0});
        EXPECT_NEAR(back2.x, c.world.x, 1e-3);
        EXPECT_NEAR(back2.y, c.world.y, 1e-3);
    }
    EXPECT_NEAR(cam->halfWidth(), 5 * 16.0f / 9, 1e-4);
}

// A zoomed camera draws closer while its viewport, the reach the game counts as on screen, stays the lens.
TEST(Camera, ZoomMagnifiesTheScreenButNotTheViewport) {
    TestWorld w;
    Camera* cam = w.CreateWith<Camera>("Main Camera", {10, 20, -10});
    cam->orthographicSize = 6;
    cam->zoom = 2;  // the screen shows 3 units above and below its centre
    EXPECT_FLOAT_EQ(cam->drawnHalfHeight(), 3);
    EXPECT_NEAR(cam->drawnHalfWidth(), 3 * 16.0f / 9, 1e-4);
    const Vec3 top{10, 23, 0};
    EXPECT_NEAR(cam->WorldToViewportPoint(top).y, 0.75f, 1e-4) << "the lens still reaches 6 units";
    EXPECT_NEAR(cam->WorldToScreenPoint(top).y, 0, 1e-2) << "the screen's top edge is 3 units up";
    const Vec3 back = cam->ScreenToWorldPoint({1280, 720});
    EXPECT_NEAR(back.x, 10 + 3 * 16.0f / 9, 1e-3);
    EXPECT_NEAR(back.y, 17, 1e-3);
    cam->zoom = 0;  // a zero zoom is read as none
    EXPECT_FLOAT_EQ(cam->drawnHalfHeight(), 6);
}

TEST(Camera, MainPrefersTheTaggedActiveCamera) {
    TestWorld w;
    Camera* first = w.CreateWith<Camera>("Other");
    Camera* tagged = w.CreateWith<Camera>("Main Camera");
    tagged->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(w.scene()), tagged);
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(w.scene()), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(w.scene()), nullptr);
}

TEST(FollowCamera, TracksTheTargetAndShakesWithinItsAmplitude) {
    TestWorld w;
    GameObject* player = w.Create("Player", {3, 4, 0});
    GameObject* camObj = w.Create("Main Camera", {0, 0, -10});
    camObj->AddComponent<Camera>()->orthographicSize = 6;
    auto* f = camObj->AddComponent<FollowCamera>();
    f->follow = player;
    f->damping = 0;
    f->offset = {1, 0};
    w.Frames(2);
    EXPECT_NEAR(camObj->position().x, 4, 1e-4);
    EXPECT_NEAR(camObj->position().y, 4, 1e-4);
    EXPECT_NEAR(camObj->position().z, -10, 1e-4);

    f->amplitudeGain = 7;
    f->frequencyGain = 1;
    float maxDev = 0;
    bool moved = false;
    for (int i = 0; i < 60; ++i) {
        w.Frames(1);
        const Vec2 d = camObj->position().xy() - Vec2{4, 4};
        maxDev = std::max(maxDev, std::max(std::abs(d.x), std::abs(d.y)));
        moved = moved || d.Length() > 0.05f;
    }
    EXPECT_TRUE(moved);
    EXPECT_LE(maxDev, 7 * f->noiseScale + 1e-4);
    f->amplitudeGain = 0;
    w.Frames(1);
    EXPECT_NEAR(camObj->position().x, 4, 1e-4);  // calm at once, no drift left behind

    // Damped following closes most of the gap within the damping time.
    f->damping = 0.5f;
    player->SetPosition({13, 4, 0});
    w.Seconds(0.5f);
    const float x = camObj->position().x;
    EXPECT_GT(x, 4 + 0.9f * 10);
    EXPECT_LT(x, 14);
    // The lens size is handed to the main camera.
    f->orthographicSize = 9;
    w.Frames(1);
    EXPECT_FLOAT_EQ(camObj->GetComponent<Camera>()->orthographicSize, 9);
}

TEST(FollowCamera, StaysInsideBounds) {
    TestWorld w;
    GameObject* player = w.Create("Player", {-100, 0, 0});
    GameObject* camObj = w.Create("Main Camera");
    camObj->AddComponent<Camera>()->orthographicSize = 5;
    auto* f = camObj->AddComponent<FollowCamera>();
    f->follow = player;
    f->damping = 0;
    f->clampToBounds = true;
    f->boundsMin = {0, 0};
    f->boundsMax = {66, 40};
    w.Frames(1);
    EXPECT_NEAR(camObj->position().x, 5 * 16.0f / 9, 1e-3);
    EXPECT_NEAR(camObj->position().y, 5, 1e-3);
}

// The usual rig: the follow camera on a parent, the main camera on its child. The bounds hold the drawn
// view, zoom and all, even when the lens widens.
TEST(FollowCamera, ARigKeepsItsChildCamerasDrawnViewInsideBounds) {
    TestWorld w;
    GameObject* player = w.Create("Player", {100, -100, 0});
    GameObject* rig = w.Create("CM vcam1");
    GameObject* camObj = w.Create("Main Camera", {0, 0, -10}, rig);
    camObj->tag = "MainCamera";
    camObj->AddComponent<Camera>()->zoom = 2;
    auto* f = rig->AddComponent<FollowCamera>();
    f->follow = player;
    f->damping = 0;
    f->orthographicSize = 8;  // drawn: 4 units above and below
    f->clampToBounds = true;
    f->boundsMin = {0, 0};
    f->boundsMax = {66, 40};
    w.Frames(1);
    EXPECT_NEAR(rig->position().x, 66 - 4 * 16.0f / 9, 1e-3);
    EXPECT_NEAR(rig->position().y, 4, 1e-3);
    f->orthographicSize = 12;  // a wider lens draws 6 units each way
    w.Frames(1);
    EXPECT_NEAR(rig->position().x, 66 - 6 * 16.0f / 9, 1e-3);
    EXPECT_NEAR(rig->position().y, 6, 1e-3);
}

}  // namespace
