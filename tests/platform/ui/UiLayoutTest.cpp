/*
 * Checks how UI rectangles are placed in the 1280 x 720 view, and in which order canvases and
 * their objects are visited. Layout inputs (anchors, pivot, position) use y up, and the resulting
 * screen rectangles use y down, so most expected numbers include a flip. The nested tests start
 * from one panel and follow how its rectangle and scale reach its children. The last tests cover
 * the hit-test edges and the two traversals, CanvasesInDrawOrder and CollectUi.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiTestScene.h"
#include "platform/ui/UiTree.h"
#include "support/TestWorld.h"

namespace {

using uitest::MakeCanvas;
using uitest::MakeRect;

void ExpectRect(RectF got, RectF want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.w, want.w, 1e-3f);
    EXPECT_NEAR(got.h, want.h, 1e-3f);
}

// Anchors are fractions of the parent rectangle. The size is the span between the anchors plus
// sizeDelta, and the pivot, a fraction of the element itself, lands at the anchor point moved by
// position.
struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    RectF expected;  // view pixels, y down
};

class AnchorLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(AnchorLayout, PlacesTheRectangleInTheView) {
    const LayoutCase& c = GetParam();
    TestWorld world;
    GameObject* canvas = MakeCanvas(world.scene(), "Canvas");
    GameObject* o = world.scene().CreateObject("Element", canvas);
    UIRect* r = o->AddComponent<UIRect>();
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    r->pivot = c.pivot;
    r->anchoredPosition = c.position;
    r->sizeDelta = c.size;
    ExpectRect(r->ScreenRect(), c.expected);
}

// TopRightCorner: the anchor is the view's corner (1280, 720) with y up, and the offset puts the
// pivot at (1270, 710). The 100 x 40 element therefore spans x 1170..1270 and y 670..710, whose
// top is 10 with y down. StretchedWithMargins: the anchors span the whole view, so a size of -20
// leaves 1260 x 700, centred with 10 pixels on each side.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorLayout,
    ::testing::Values(
        LayoutCase{"DefaultsSitInTheMiddle",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {100, 100},
                   {590, 310, 100, 100}},
        // y up when authoring: a positive y moves the rectangle up the screen.
        LayoutCase{"BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 50}, {10, 650, 200, 50}},
        LayoutCase{"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40}, {1170, 10, 100, 40}},
        LayoutCase{
            "StretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 1260, 700}},
        LayoutCase{"TopBarStretchedAcross", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 0, 1280, 80}},
        LayoutCase{"PivotAtTheRightEdge",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {1, 0.5f},
                   {0, 0},
                   {100, 100},
                   {540, 310, 100, 100}},
        LayoutCase{"LeftHalfOfTheScreen", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 640, 720}}),
    [](const auto& tp) { return tp.param.name; });

class NestedLayout : public ::testing::Test {
protected:
    // Members are initialised in declaration order: the canvas needs the world, and the panel
    // needs both.
    TestWorld world;
    GameObject* canvas = MakeCanvas(world.scene(), "Canvas");
    // A 400 x 200 panel with its top-left corner at (100, 50).
    GameObject* panel = MakeRect(world.scene(), canvas, "Panel", {100, 50, 400, 200});
};

TEST_F(NestedLayout, ChildAnchorsInItsParentsRectangle) {
    GameObject* child = world.scene().CreateObject("Child", panel);
    UIRect* r = child->AddComponent<UIRect>();
    r->anchorMin = {1, 0};
    r->anchorMax = {1, 0};
    r->pivot = {1, 0};
    r->anchoredPosition = {-10, 10};
    r->sizeDelta = {50, 30};
    // Panel spans x 100..500, y 50..250 (y down); bottom-right corner inset by 10.
    ExpectRect(r->ScreenRect(), {440, 210, 50, 30});
}

// The group has no UIRect, so the child's stretched anchors must resolve against the panel two
// levels up.
TEST_F(NestedLayout, ObjectWithoutRectPassesItsParentsRectangleOn) {
    GameObject* group = world.scene().CreateObject("Group", panel);
    GameObject* child = world.scene().CreateObject("Child", group);
    UIRect* r = child->AddComponent<UIRect>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    ExpectRect(r->ScreenRect(), {100, 50, 400, 200});
}

TEST_F(NestedLayout, ScaleShrinksAboutThePivotAndCarriesToChildren) {
    UIRect* pr = panel->GetComponent<UIRect>();
    pr->pivot = {0.5f, 0.5f};
    pr->anchoredPosition = {300, -150};  // centre at (300, 150) of the view
    // Half scale turns 400 x 200 into 200 x 100 around the centre (300, 150), which puts the
    // top-left corner at (200, 100).
    panel->SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(pr->ScreenRect(), {200, 100, 200, 100});
    GameObject* child = world.scene().CreateObject("Child", panel);
    UIRect* r = child->AddComponent<UIRect>();
    // Anchored to the panel's top-left corner, now at (200, 100). The offset of 20 counts as 10 on
    // screen, giving (210, 110).
    r->anchorMin = r->anchorMax = {0, 1};
    r->pivot = {0, 1};
    r->anchoredPosition = {20, -20};
    r->sizeDelta = {100, 40};
    // Offsets and size are in the panel's units, so they halve too.
    ExpectRect(r->ScreenRect(), {210, 110, 50, 20});
}

TEST_F(NestedLayout, TransformPositionMovesTheRectangleInReferencePixels) {
    // The local position is added to the anchored layout with y up: x goes from 100 to -200, and y
    // from 50 up to 25.
    panel->SetLocalPosition({-300, 25, 0});
    ExpectRect(panel->GetComponent<UIRect>()->ScreenRect(), {-200, 25, 400, 200});
}

TEST_F(NestedLayout, CanvasFillsTheViewWhateverItsOwnRect) {
    // A canvas ignores the size in its own UIRect. The panel is checked as well, because a
    // shrunken canvas would move its children.
    UIRect* r = canvas->AddComponent<UIRect>();
    r->sizeDelta = {10, 10};
    ExpectRect(r->ScreenRect(), {0, 0, 1280, 720});
    ExpectRect(panel->GetComponent<UIRect>()->ScreenRect(), {100, 50, 400, 200});
}

// The half-open edges mean that two rectangles side by side never both claim a point on their
// shared border. Here x runs from 10 up to but excluding 40, and y from 20 up to but excluding 60.
TEST(UiRectContains, LeftAndTopEdgesAreInsideRightAndBottomAreNot) {
    TestWorld world;
    UIRect* r = MakeRect(world.scene(), MakeCanvas(world.scene(), "C"), "R", {10, 20, 30, 40})
                    ->GetComponent<UIRect>();
    EXPECT_TRUE(r->Contains({10, 20}));
    EXPECT_TRUE(r->Contains({39.9f, 59.9f}));
    EXPECT_FALSE(r->Contains({40, 30}));
    EXPECT_FALSE(r->Contains({20, 60}));
    EXPECT_FALSE(r->Contains({9.9f, 30}));
}

TEST(UiTree, CanvasesDrawBySortingOrderThenCreationAndSkipInactiveOnes) {
    TestWorld world;
    Scene& s = world.scene();
    GameObject* high = MakeCanvas(s, "High", 5);
    GameObject* lowA = MakeCanvas(s, "LowA", 0);
    // Its order of 1 lies between the low canvases and High, so it would show up in the middle of
    // the list if inactive canvases were not skipped.
    GameObject* hidden = MakeCanvas(s, "Hidden", 1);
    GameObject* lowB = MakeCanvas(s, "LowB", 0);
    hidden->SetActive(false);
    GameObject* inner = MakeCanvas(s, "Inner", 9);
    // A canvas nested in another gets no entry of its own, even though its sorting order of 9 is
    // the highest.
    inner->SetParent(high);
    std::vector<std::string> order;
    for (Canvas* c : CanvasesInDrawOrder(s)) order.push_back(c->gameObject()->name);
    EXPECT_EQ(order, (std::vector<std::string>{"LowA", "LowB", "High"}));
    (void)lowA;
    (void)lowB;
}

TEST(UiTree, WalksParentsBeforeChildrenAndSkipsInactiveSubtrees) {
    TestWorld world;
    Scene& s = world.scene();
    GameObject* c = MakeCanvas(s, "C");
    GameObject* a = MakeRect(s, c, "A", {0, 0, 10, 10});
    MakeRect(s, a, "A1", {0, 0, 10, 10});
    GameObject* b = MakeRect(s, c, "B", {0, 0, 10, 10});
    MakeRect(s, b, "B1", {0, 0, 10, 10});
    GameObject* off = MakeRect(s, c, "Off", {0, 0, 10, 10});
    MakeRect(s, off, "Off1", {0, 0, 10, 10});
    // Off1 stays active itself; it must disappear because its parent is inactive.
    off->SetActive(false);
    std::vector<std::string> names;
    std::vector<int> parents;
    for (const UiNode& n : CollectUi(s)) {
        names.push_back(n.object->name);
        parents.push_back(n.parent);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"C", "A", "A1", "B", "B1"}));
    // Each number is an index into the same list, with -1 for a root. B1 has 3 because B is the
    // fourth node. Skipped objects take no index, so the parent links stay valid.
    EXPECT_EQ(parents, (std::vector<int>{-1, 0, 1, 0, 3}));
}

}  // namespace
