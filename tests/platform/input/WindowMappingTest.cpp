/*
 * Checks how window points become points of the 1280 x 720 reference view when the window has
 * another size or shape. The first tests call the mapping functions directly with a headless
 * render device of a chosen size. The click tests send the same kind of points as SDL mouse events
 * through an InputSystem and count the presses that reach a button.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "platform/input/InputMapping.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlInputDevice.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/UiTestScene.h"
#include "support/TestWorld.h"

namespace {

struct WindowCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores only.
    const char* name;
    int width, height;
    Vec2 window;     // a mouse point in window coordinates
    Vec2 reference;  // where it lands in the 1280 x 720 reference view
};

class WindowMapping : public ::testing::TestWithParam<WindowCase> {
protected:
    // Uses EXPECT because the fatal ASSERT macros need a function returning void; the caller has
    // to check for null itself.
    std::unique_ptr<RenderDevice> Open(int w, int h) {
        RenderDeviceOptions o;
        o.headless = true;
        o.width = w;
        o.height = h;
        std::string error;
        auto dev = RenderDevice::Create(o, error);
        EXPECT_NE(dev, nullptr) << error;
        return dev;
    }
};

// The offset of the bars is taken off first, then the rest is scaled by the view's size. In the
// 1000 x 1000 window (500, 0) gives x = 500 * 1280 / 1000 = 640 and y = (0 - 219) * 720 / 562 =
// -280.57: points in a bar are not clamped to the view.
TEST_P(WindowMapping, MousePointsLandInReferencePixelsThroughTheLetterbox) {
    const WindowCase& c = GetParam();
    auto dev = Open(c.width, c.height);
    ASSERT_NE(dev, nullptr);
    const Vec2 got = WindowToReference(dev.get(), c.window);
    EXPECT_NEAR(got.x, c.reference.x, 0.01f);
    EXPECT_NEAR(got.y, c.reference.y, 0.01f);
}

// 1000 x 1000: the view is 1000 x 562 with bars of 219 pixels above and below.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowMapping,
    ::testing::Values(WindowCase{"SameSizeIsIdentity", 1280, 720, {321, 123}, {321, 123}},
                      WindowCase{"LargerWindowScalesDown", 1920, 1080, {150, 150}, {100, 100}},
                      WindowCase{"LargerWindowFarCorner", 1920, 1080, {1920, 1080}, {1280, 720}},
                      WindowCase{"TallWindowTopOfTheView", 1000, 1000, {0, 219}, {0, 0}},
                      WindowCase{"TallWindowMiddle", 1000, 1000, {500, 500}, {640, 360}},
                      WindowCase{"TallWindowBarAboveTheView", 1000, 1000, {500, 0}, {640, -280.5694f}}),
    [](const auto& tp) { return tp.param.name; });

TEST(WindowMappingFingers, NormalizedFingersUseTheSameLetterbox) {
    RenderDeviceOptions o;
    o.headless = true;
    o.width = 1000;
    o.height = 1000;
    std::string error;
    auto dev = RenderDevice::Create(o, error);
    ASSERT_NE(dev, nullptr) << error;
    // Half of 1000 is window point (500, 500), the middle of the view.
    const Vec2 got = NormalizedToReference(dev.get(), {0.5f, 0.5f});
    EXPECT_NEAR(got.x, 640, 0.01f);
    EXPECT_NEAR(got.y, 360, 0.01f);
    // Without a render device a finger's fractions are scaled by 1280 x 720, and window points are
    // returned unchanged.
    EXPECT_EQ(NormalizedToReference(nullptr, {0.5f, 0.25f}), (Vec2{640, 180}));
    EXPECT_EQ(WindowToReference(nullptr, {12, 34}), (Vec2{12, 34}));
}

// Clicks at window points of two window sizes reach the same button, and clicks in the bars reach nothing.
struct ClickCase {
    const char* name;
    int width, height;
    Vec2 window;
    bool presses;
};

class WindowClicks : public ::testing::TestWithParam<ClickCase> {};

// The points sit close to the button's edges. In the wide window x = 290 becomes 193, inside the
// 200 wide button, while 310 becomes 207 and misses. In the tall one y = 300 becomes (300 - 219) *
// 720 / 562 = 104, just below its height of 100.
TEST_P(WindowClicks, HitTheButtonWhereverTheWindowPutsIt) {
    const ClickCase& c = GetParam();
    RenderDeviceOptions o;
    o.headless = true;
    o.width = c.width;
    o.height = c.height;
    std::string error;
    // Declared before the world, so it is destroyed after the input system that was given a plain
    // pointer to it.
    auto dev = RenderDevice::Create(o, error);
    ASSERT_NE(dev, nullptr) << error;

    TestWorld world;
    InputSystemOptions io;
    io.devices = true;
    io.render = dev.get();
    InputSystem* system = world.engine().AddSystem(std::make_unique<InputSystem>(world.engine(), io));
    ASSERT_NE(system->sdl(), nullptr);
    GameObject* canvas = uitest::MakeCanvas(world.scene(), "Canvas");
    // A button hugging the top-left corner of the view: (0, 0) to (200, 100) in reference pixels.
    Button* b = uitest::MakeButton(world.scene(), canvas, "Corner", {0, 0, 200, 100});
    auto* log = world.CreateWith<uitest::PressLog>("Log");
    b->AddAction(log->gameObject(), "Clicked");
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    // Press and release go in separate frames at the same point; together they make one click.
    for (bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = int(c.window.x);
        e.button.y = int(c.window.y);
        SDL_PushEvent(&e);
        world.Frames(1);
    }
    EXPECT_EQ(log->calls.size(), c.presses ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowClicks,
    ::testing::Values(
        // 1920 x 1080: the button covers window pixels 0..300 x 0..150.
        ClickCase{"WideInside", 1920, 1080, {290, 140}, true},
        ClickCase{"WidePastTheScaledEdge", 1920, 1080, {310, 140}, false},
        // 1000 x 1000: the view starts 219 pixels down; the button covers 0..156 x 219..297.
        ClickCase{"TallInside", 1000, 1000, {150, 290}, true},
        ClickCase{"TallInTheBarAbove", 1000, 1000, {50, 200}, false},
        ClickCase{"TallBelowTheButton", 1000, 1000, {50, 300}, false}),
    [](const auto& tp) { return tp.param.name; });

}  // namespace
