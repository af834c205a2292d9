/*
 * Checks that device, camera, UI anchors and recorded input agree on one shared view width when
 * the screen is not 16:9. The reference view is 720 high and 1280 wide at 16:9; SetViewWidth
 * changes the width, and so do a device frame and a replayed input state. The cases set the width
 * in one of these ways and then read positions that depend on it. The fixture puts the base width
 * back after each case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/ViewShape.h"
#include "platform/diag/InputRecorder.h"
#include "platform/input/InputMapping.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "support/TestWorld.h"

namespace {

// Every case leaves the shared view as the desktop has it.
class WideView : public ::testing::Test {
protected:
    // GoogleTest calls this even after a fatal assertion in the test body, so a failed case does
    // not pass its width on to the next.
    void TearDown() override { SetViewWidth(kViewBaseWidth); }

    // Returns null after recording the error if no device can be made, so callers assert on the
    // result before using it.
    static std::unique_ptr<RenderDevice> Open(int w, int h, bool fill) {
        RenderDeviceOptions o;
        o.headless = true;
        o.width = w;
        o.height = h;
        o.fillWideScreens = fill;
        std::string error;
        auto dev = RenderDevice::Create(o, error);
        EXPECT_NE(dev, nullptr) << error;
        return dev;
    }
};

// Bars split the spare space evenly: on the unfilled phone 1170 high gives 2080 wide at 16:9, and
// (2532 - 2080) / 2 = 226. Filled, the width scales to 720 high, about 1558.
TEST_F(WideView, TheViewTakesAWideScreensShapeOnlyWhereTheDeviceFillsIt) {
    struct Case {
        const char* name;
        int width, height;
        bool fill;
        RectF view;
        float viewWidth;  // the reference view's width after the frame started
    } cases[] = {
        {"16:9 stays as it was", 1280, 720, true, {0, 0, 1280, 720}, 1280},
        {"a phone's 19.5:9, filled", 2532, 1170, true, {0, 0, 2532, 1170}, 2532 * 720.0f / 1170},
        {"the same phone on the desktop: bars", 2532, 1170, false, {226, 0, 2080, 1170}, 1280},
        {"wider than 21.6:9: bars beyond it", 3000, 1000, true, {300, 0, 2400, 1000}, kViewMaxWidth},
        {"narrower than 16:9: bars above and below", 1280, 1000, true, {0, 140, 1280, 720}, 1280},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset a row could pass on the width left by the row before it.
        SetViewWidth(kViewBaseWidth);
        auto dev = Open(c.width, c.height, c.fill);
        ASSERT_NE(dev, nullptr);
        const RectF v = dev->View();
        EXPECT_FLOAT_EQ(v.x, c.view.x);
        EXPECT_FLOAT_EQ(v.y, c.view.y);
        EXPECT_FLOAT_EQ(v.w, c.view.w);
        EXPECT_FLOAT_EQ(v.h, c.view.h);
        dev->BeginFrame(Color(0, 0, 0));
        dev->Present();
        EXPECT_NEAR(ViewWidth(), c.viewWidth, 1e-3);
        // A finger at the right edge of the screen lands at the right edge of the reference view.
        const Vec2 edge = NormalizedToReference(dev.get(), {1 - (v.x / c.width), 0.5f});
        // Touches are fractions of the whole screen, bars included. With 226-pixel bars the view
        // ends at 1 - 226 / 2532 of the width, pixel 2306, which must map to 1280.
        EXPECT_NEAR(edge.x, c.viewWidth, 0.5f);
        EXPECT_NEAR(edge.y, 360, 0.5f);
    }
}

TEST_F(WideView, TheCameraDrawsMoreOfTheWorldButTargetsWithinItsLens) {
    TestWorld w;
    Camera* cam = w.CreateWith<Camera>("Main Camera", {0, 0, -10});
    cam->orthographicSize = 9;
    SetViewWidth(1560);
    // 9 * 16 / 9 = 16 whatever the view width, while the drawn half width grows to 9 * 1560 / 720
    // = 19.5.
    EXPECT_NEAR(cam->halfWidth(), 16, 1e-4) << "what counts as on screen is the 16:9 lens";
    EXPECT_NEAR(cam->drawnHalfWidth(), 9 * 1560.0f / 720, 1e-4);
    const Vec2 right = cam->WorldToScreenPoint({cam->drawnHalfWidth(), 0, 0});
    EXPECT_NEAR(right.x, 1560, 1e-2);
    const Vec3 back = cam->ScreenToWorldPoint({1560, 360});
    EXPECT_NEAR(back.x, cam->drawnHalfWidth(), 1e-3);
}

TEST_F(WideView, UiAnchoredToTheRightEdgeFollowsIt) {
    TestWorld w;
    GameObject* root = w.scene().CreateObject("Canvas");
    root->AddComponent<Canvas>();
    GameObject* corner = w.scene().CreateObject("Pause", root);
    auto* rect = corner->AddComponent<UIRect>();
    // Anchor and pivot are both the top-right corner, so at width 1560 the 100-wide rectangle
    // spans 1460 to 1560.
    rect->anchorMin = rect->anchorMax = {1, 1};
    rect->pivot = {1, 1};
    rect->sizeDelta = {100, 50};
    GameObject* centred = w.scene().CreateObject("Title", root);
    centred->AddComponent<UIRect>()->sizeDelta = {200, 50};
    // No frame runs between setting the width and reading the rectangles, so ScreenRect has to use
    // the current width.
    for (float width : {1280.0f, 1560.0f}) {
        SetViewWidth(width);
        const RectF r = rect->ScreenRect();
        EXPECT_FLOAT_EQ(r.x + r.w, width);
        EXPECT_FLOAT_EQ(r.y, 0);
        const RectF c = centred->GetComponent<UIRect>()->ScreenRect();
        EXPECT_FLOAT_EQ(c.x + c.w / 2, width / 2);
    }
}

TEST_F(WideView, ARecordingKeepsTheViewWidthAndAReplaySetsIt) {
    InputState wide;
    wide.viewWidth = 1560.5f;
    // This touch lies beyond 1280, a place that exists only in the wider view.
    wide.touches.push_back(Touch{1, {1500, 300}, 0});
    std::string error;
    InputState back;
    // Going through text and back also checks that the fractional width survives printing.
    ASSERT_TRUE(InputState::FromJson(nlohmann::json::parse(wide.ToJson().dump()), back, error)) << error;
    EXPECT_TRUE(back == wide);
    EXPECT_FALSE(InputState().ToJson().contains("viewWidth")) << "a 16:9 recording reads as before";
    EXPECT_FALSE(back == InputState{}) << "a change of width is a change of input";
    Input input;
    back.ApplyTo(input);
    EXPECT_FLOAT_EQ(ViewWidth(), 1560.5f);
    SetViewWidth(1400);
    // The input was filled at 1560.5, so 1400 shows that From reads the width from the shared
    // view.
    EXPECT_FLOAT_EQ(InputState::From(input).viewWidth, 1400);

    // Too narrow, too wide and not a number: each must be refused with an error that names the
    // field.
    for (const char* bad : {R"({"viewWidth": 1000})", R"({"viewWidth": 5000})", R"({"viewWidth": "wide"})"}) {
        InputState out;
        EXPECT_FALSE(InputState::FromJson(nlohmann::json::parse(bad), out, error)) << bad;
        EXPECT_NE(error.find("viewWidth"), std::string::npos) << error;
    }
}

}  // namespace
