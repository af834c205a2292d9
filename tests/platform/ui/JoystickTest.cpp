/*
 * Checks a joystick from two sides: the axis values it reports for an input vector, and where its
 * base and knob lie on screen. The reading tests use a bare Joystick with no scene, since they
 * need nothing but its settings and SetInput. The geometry tests build a canvas in a TestWorld,
 * because the radius and centre come from the stick's laid-out rectangle. Input has y pointing up,
 * while every screen position here has y pointing down.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Joystick.h"
#include "platform/ui/UiTestScene.h"
#include "support/TestWorld.h"

namespace {

struct SnapCase {
    const char* name;
    Vec2 input;
    float deadZone;
    bool snapX, snapY;
    float horizontal, vertical;
};

class JoystickReading : public ::testing::TestWithParam<SnapCase> {};

TEST_P(JoystickReading, AppliesDeadZoneAndSnapping) {
    const SnapCase& c = GetParam();
    Joystick j;
    j.deadZone = c.deadZone;
    j.snapX = c.snapX;
    j.snapY = c.snapY;
    j.SetInput(c.input);
    EXPECT_NEAR(j.Horizontal(), c.horizontal, 1e-4f);
    EXPECT_NEAR(j.Vertical(), c.vertical, 1e-4f);
}

// Each component of a unit vector at 45 degrees, about 0.7071; multiplied by 0.5 it gives a
// diagonal deflection of length 0.5.
const float kDiag = std::sqrt(0.5f);

// Clamping keeps the direction: {3, 4} has length 5 and reads {0.6, 0.8}. The dead zone works on
// the length, not on each axis: {0.1, 0.1} is 0.141 long, below 0.2, and reads zero. Rescaling
// gives (0.6 - 0.2) / (1 - 0.2) = 0.5, so values grow from zero at the edge of the dead zone and
// still reach 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickReading,
    ::testing::Values(
        SnapCase{"RawPassesThrough", {0.3f, -0.4f}, 0, false, false, 0.3f, -0.4f},
        SnapCase{"LongerThanOneIsClamped", {3, 4}, 0, false, false, 0.6f, 0.8f},
        SnapCase{"InsideDeadZoneReadsZero", {0.1f, 0.1f}, 0.2f, false, false, 0, 0},
        // Beyond the dead zone the length is rescaled: 0.6 with dead zone 0.2 reads 0.5.
        SnapCase{"BeyondDeadZoneIsRescaled", {0.6f, 0}, 0.2f, false, false, 0.5f, 0},
        SnapCase{"FullDeflectionStaysFull", {0, -1}, 0.2f, false, false, 0, -1},
        SnapCase{"SnapsSmallDeflectionToOne", {0.2f, 0}, 0, true, true, 1, 0},
        SnapCase{"SnapsDiagonalToBothAxes", {kDiag * 0.5f, -kDiag * 0.5f}, 0, true, true, 1, -1},
        // 20 degrees above the x axis: inside the 22.5 degree sector of "right".
        SnapCase{"NearlyHorizontalSnapsToRight", {std::cos(0.349f), std::sin(0.349f)}, 0, true, true, 1, 0},
        // 25 degrees: past the sector edge, so it reads as the up-right diagonal.
        SnapCase{"PastTheSectorEdgeIsDiagonal", {std::cos(0.436f), std::sin(0.436f)}, 0, true, true, 1, 1},
        SnapCase{"NearlyVerticalSnapsToUp", {0.1f, 0.9f}, 0, true, true, 0, 1},
        SnapCase{"OnlyTheSnappedAxisSnaps", {0.5f, 0.3f}, 0, true, false, 1, 0.3f},
        SnapCase{"VerticalOnlyIsStillRaw", {0.5f, 0.3f}, 0, false, true, 0.5f, 1},
        SnapCase{"SnappingInsideDeadZoneReadsZero", {0.05f, 0}, 0.1f, true, true, 0, 0},
        SnapCase{"RestReadsZero", {0, 0}, 0, true, true, 0, 0}),
    [](const auto& tp) { return tp.param.name; });

TEST(JoystickReading, NonFiniteInputReadsAsRest) {
    Joystick j;
    // One bad component discards the whole vector: the valid y of 1 must read as zero too.
    j.SetInput({NAN, 1});
    EXPECT_EQ(j.Horizontal(), 0);
    EXPECT_EQ(j.Vertical(), 0);
}

struct RectCase {
    const char* name;
    RectF rect;
    float baseSize;
    float handleRange;
    Vec2 input;
    float radius;
    Vec2 handle;  // knob offset, view pixels (y down)
};

class JoystickGeometry : public ::testing::TestWithParam<RectCase> {};

TEST_P(JoystickGeometry, RectangleRadiusAndKnob) {
    const RectCase& c = GetParam();
    TestWorld world;
    Joystick* j =
        uitest::MakeStick(world.scene(), uitest::MakeCanvas(world.scene(), "C"), "Stick", c.rect, 0, false);
    j->baseSize = c.baseSize;
    j->handleRange = c.handleRange;
    j->SetInput(c.input);
    const RectF r = j->ScreenRect();
    EXPECT_EQ(r, c.rect);
    EXPECT_FLOAT_EQ(j->baseRadius(), c.radius);
    EXPECT_NEAR(j->handleOffset().x, c.handle.x, 1e-3f);
    EXPECT_NEAR(j->handleOffset().y, c.handle.y, 1e-3f);
    // Not held: the base sits in the middle of the rectangle.
    EXPECT_EQ(j->baseCenter(), (Vec2{c.rect.x + c.rect.w / 2, c.rect.y + c.rect.h / 2}));
}

// The radius is half of baseSize when that is set, otherwise half the shorter side: 640 x 300
// gives 150, and a baseSize of 180 gives 90. The knob offset is input times radius times
// handleRange with y flipped, so {0, -1} at range 0.5 gives 100 * 0.5 = 50 pixels downwards.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickGeometry,
    ::testing::Values(
        RectCase{"SquareStick", {1000, 400, 200, 200}, 0, 1, {1, 0}, 100, {100, 0}},
        RectCase{"WideAreaUsesTheShortSide", {0, 200, 640, 300}, 0, 1, {0, 1}, 150, {0, -150}},
        RectCase{"BaseSizeOverridesTheArea", {0, 200, 640, 520}, 180, 1, {-1, 0}, 90, {-90, 0}},
        RectCase{"HandleRangeShortensTravel", {1000, 400, 200, 200}, 0, 0.5f, {0, -1}, 100, {0, 50}}),
    [](const auto& tp) { return tp.param.name; });

TEST(JoystickGeometry, HeldStickReportsWhereItsBaseWasPut) {
    TestWorld world;
    Joystick* j = uitest::MakeStick(world.scene(), uitest::MakeCanvas(world.scene(), "C"), "Stick",
                                    {0, 0, 600, 720}, 0, true);
    // The position is stored at once but reported only while a pointer holds the stick. Until
    // pointerId is set, baseCenter stays at the middle of the 600 x 720 rectangle, (300, 360).
    j->SetBaseCenter({120, 500});
    EXPECT_EQ(j->baseCenter(), (Vec2{300, 360}));  // nobody holds it yet
    j->pointerId = 3;
    EXPECT_EQ(j->baseCenter(), (Vec2{120, 500}));
}

}  // namespace
