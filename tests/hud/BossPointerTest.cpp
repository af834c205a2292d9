// The boss pointer: where it sits for a boss in each direction (on the screen's edge, on the line from the
// view's centre to the boss, clear of the HUD panels), and when it shows: a boss off the drawn view or
// under a panel, not a boss in view, a dead boss, a hidden bar or a level that is over; fading rather than
// popping, and standing still while the game is paused.
#include "hud/BossPointer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "level/BossHealthBar.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIRect.h"
#include "player/PlayerController.h"
#include "support/BossFightKit.h"
#include "support/RectChecks.h"
#include "support/TestWorld.h"

namespace {

const Vec2 kCentre{UiViewWidth() / 2, kUiViewHeight / 2};
constexpr float kMargin = 58;
const RectF kFrame{kMargin, kMargin, UiViewWidth() - 2 * kMargin, kUiViewHeight - 2 * kMargin};
// The shipped HUD's top panels grown by the marker's half size: the health and progress panels at the top
// left, the boss bar at the top centre, the pause button at the top right.
const std::vector<RectF> kPanels{{-20, -22, 444, 196}, {320, -7, 640, 114}, {1140, -26, 164, 164}};

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
bool OnFrameEdge(Vec2 p) {
    const float e = 0.01f;
    return std::fabs(p.x - kFrame.x) < e || std::fabs(p.x - (kFrame.x + kFrame.w)) < e ||
           std::fabs(p.y - kFrame.y) < e || std::fabs(p.y - (kFrame.y + kFrame.h)) < e;
}
bool InAny(Vec2 p, const std::vector<RectF>& rects) {
    for (const RectF& r : rects)
        if (BossPointer::Within(p, r)) return true;
    return false;
}

TEST(BossPointerPlace, SitsOnTheLineToTheBossAtTheEdgeOrJustOffAPanel) {
    struct Case {
        const char* what;
        Vec2 target;
        bool atEdge;  // true: on the frame's edge; false: moved in off a panel (or at the target)
    };
    const Case cases[] = {
        {"far right", {3000, 360}, true},
        {"far left", {-3000, 360}, true},
        {"far below", {640, 4000}, true},
        {"below right", {2000, 1500}, true},
        {"far above, behind the boss bar", {640, -3000}, false},
        {"above left, behind the health panel", {-900, -700}, false},
        {"above right, behind the boss bar", {1900, -900}, false},
        {"up to the right, behind the pause button", {2400, -500}, false},
        {"up to the left, off the bar's corner into the health panel", {-2460, -2660}, false},
        {"under the health panel on screen", {200, 80}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec2 p = BossPointer::Place(kCentre, c.target, kFrame, kPanels);
        const Vec2 toBoss = c.target - kCentre, toPoint = p - kCentre;
        EXPECT_NEAR(Cross(toBoss, toPoint) / (std::hypot(toBoss.x, toBoss.y) + 1e-6f), 0, 0.05f)
            << "off the line from the centre to the boss";
        EXPECT_GT(toBoss.x * toPoint.x + toBoss.y * toPoint.y, 0) << "on the boss's side";
        EXPECT_FALSE(InAny(p, kPanels)) << "under a panel at " << p.x << "," << p.y;
        EXPECT_TRUE(p.x >= kFrame.x - 0.01f && p.x <= kFrame.x + kFrame.w + 0.01f &&
                    p.y >= kFrame.y - 0.01f && p.y <= kFrame.y + kFrame.h + 0.01f)
            << "outside the frame";
        EXPECT_EQ(OnFrameEdge(p), c.atEdge) << p.x << "," << p.y;
        if (!c.atEdge) {
            // As far out as the panels allow: a step further along the line is under one.
            const Vec2 further = p + toPoint * (3.0f / std::hypot(toPoint.x, toPoint.y));
            EXPECT_TRUE(InAny(further, kPanels));
        }
    }
}

TEST(BossPointerPlace, ATargetInsideTheFrameAndClearOfPanelsIsItsOwnPlace) {
    const Vec2 target{900, 500};
    const Vec2 p = BossPointer::Place(kCentre, target, kFrame, kPanels);
    EXPECT_NEAR(p.x, target.x, 0.01f);
    EXPECT_NEAR(p.y, target.y, 0.01f);
}

// A camera at the origin drawing 11 / 1.5 units above and below its centre, a boss with its bar shown, a
// panel at the top left, and the pointer with its three pictures.
class PointerRig : public ::testing::Test {
public:
    void SetUp() override {
        cam = MakeLevelCamera(w);
        const BossFightParts fight = MakeBossFight(w, "Boss", {0, 0, 0}, 50, true);
        enemy = fight.boss;
        boss = enemy->gameObject();
        bar = fight.bar;
        slider = bar->slider.get();
        GameObject* barObj = bar->gameObject();
        barRect = barObj->AddComponent<UIRect>();
        barRect->anchorMin = barRect->anchorMax = {0.5f, 1};
        barRect->anchoredPosition = {0, -50};
        barRect->sizeDelta = {560, 34};
        GameObject* panelObj = w.Create("Panel");
        panel = panelObj->AddComponent<UIRect>();
        panel->anchorMin = panel->anchorMax = panel->pivot = {0, 1};
        panel->anchoredPosition = {20, -18};
        panel->sizeDelta = {364, 116};
        GameObject* root = w.Create("BossPointer");
        root->AddComponent<UIRect>()->sizeDelta = {72, 72};
        pointer = root->AddComponent<BossPointer>();
        arrow = w.Create("Arrow", {}, root)->AddComponent<Image>();
        arrow->gameObject()->AddComponent<UIRect>()->sizeDelta = {28, 28};
        arrow->color = {1, 0, 0.3f, 1};
        glyph = w.Create("Glyph", {}, root)->AddComponent<Image>();
        pointer->arrow = arrow;
        pointer->glyph = glyph;
        pointer->avoid = {panelObj};
        w.Frames(1);
    }
    void Put(Vec2 world) { boss->SetPosition({world.x, world.y, 0}); }

    TestWorld w;
    Camera* cam = nullptr;
    GameObject* boss = nullptr;
    Enemy* enemy = nullptr;
    Slider* slider = nullptr;
    BossHealthBar* bar = nullptr;
    UIRect* barRect = nullptr;
    UIRect* panel = nullptr;
    BossPointer* pointer = nullptr;
    Image* arrow = nullptr;
    Image* glyph = nullptr;
};

TEST_F(PointerRig, ABossInTheDrawnViewNeedsNoPointer) {
    // Inside the drawn view (half width 11 / 1.5 * 16 / 9 = 13 units) but beyond the zoomed-out lens's
    // half of it, and back at the centre.
    for (Vec2 at : {Vec2{0, 0}, Vec2{10, -4}, Vec2{-12, 3}}) {
        Put(at);
        w.Frames(10);
        EXPECT_FALSE(pointer->pointing()) << at.x << "," << at.y;
        EXPECT_EQ(pointer->shown(), 0);
        EXPECT_EQ(arrow->color.a, 0);
    }
}

TEST_F(PointerRig, ABossOffEachEdgeIsPointedAtFromThatEdge) {
    struct Case {
        Vec2 world;
        float angle;  // the arrow's, degrees counter-clockwise
    };
    const Case cases[] = {{{30, 0}, 0}, {{-30, 0}, 180}, {{0, -30}, -90}, {{30, -30}, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.world.x) + "," + std::to_string(c.world.y));
        Put(c.world);
        w.Frames(12);
        ASSERT_TRUE(pointer->pointing());
        const Vec2 seen = cam->WorldToScreenPoint(boss->position());
        const Vec2 p = pointer->point();
        EXPECT_TRUE(OnFrameEdge(p)) << p.x << "," << p.y;
        EXPECT_NEAR(Cross(seen - kCentre, p - kCentre) / std::hypot(seen.x - kCentre.x, seen.y - kCentre.y),
                    0, 0.05f);
        const float expected =
            c.angle == -1 ? std::atan2(-(seen.y - p.y), seen.x - p.x) * 57.29578f : c.angle;
        const float off = std::remainder(pointer->angle() - expected, 360.0f);
        EXPECT_NEAR(off, 0, 0.5f) << pointer->angle();
        EXPECT_NEAR(arrow->gameObject()->localRotation(), pointer->angle(), 0.01f) << "the arrow turns";
        EXPECT_FLOAT_EQ(pointer->shown(), 1);
        EXPECT_FLOAT_EQ(arrow->color.a, 1);
        // The marker's own rectangle sits where it was placed.
        const RectF r = pointer->gameObject()->GetComponent<UIRect>()->ScreenRect();
        EXPECT_NEAR(r.x + r.w / 2, p.x, 0.5f);
        EXPECT_NEAR(r.y + r.h / 2, p.y, 0.5f);
    }
}

TEST_F(PointerRig, ABossAboveIsPointedAtFromBelowTheBarAndThePanel) {
    for (Vec2 at : {Vec2{0, 40}, Vec2{-40, 30}, Vec2{-8, 40}}) {
        Put(at);
        w.Frames(12);
        ASSERT_TRUE(pointer->pointing());
        const RectF marker = pointer->gameObject()->GetComponent<UIRect>()->ScreenRect();
        const RectF tip = arrow->gameObject()->GetComponent<UIRect>()->ScreenRect();
        for (const UIRect* r : {panel, barRect}) {
            EXPECT_FALSE(Overlaps(marker, r->ScreenRect()))
                << "the marker over " << r->gameObject()->name << " for a boss at " << at.x << "," << at.y;
            EXPECT_FALSE(Overlaps(tip, r->ScreenRect()))
                << "the arrow over " << r->gameObject()->name << " for a boss at " << at.x << "," << at.y;
        }
    }
}

TEST_F(PointerRig, ABossUnderAPanelIsPointedAt) {
    // The panel's middle, in the world.
    const RectF q = panel->ScreenRect();
    const Vec3 under = cam->ScreenToWorldPoint({q.x + q.w / 2, q.y + q.h / 2});
    Put({under.x, under.y});
    w.Frames(12);
    EXPECT_TRUE(pointer->pointing());
    EXPECT_FALSE(BossPointer::Within(pointer->point(), q));
}

TEST_F(PointerRig, FadesInAndOutOverItsTimeInsteadOfPopping) {
    Put({40, 0});
    w.Frames(1);
    const float first = pointer->shown();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 1) << "at once fully shown";
    w.Frames(1);
    EXPECT_GT(pointer->shown(), first);
    w.Seconds(pointer->fadeSeconds);
    EXPECT_FLOAT_EQ(pointer->shown(), 1);
    const Vec2 last = pointer->point();
    Put({0, 0});
    w.Frames(1);
    EXPECT_FALSE(pointer->pointing());
    EXPECT_GT(pointer->shown(), 0) << "gone at once";
    EXPECT_LT(pointer->shown(), 1);
    EXPECT_NEAR(pointer->point().x, last.x, 0.01f) << "it fades where it stood";
    w.Seconds(pointer->fadeSeconds);
    EXPECT_EQ(pointer->shown(), 0);
}

TEST_F(PointerRig, GoesWhenTheBossDiesTheBarIsHiddenOrTheLevelIsOver) {
    auto* pc = w.Create("Player")->AddComponent<PlayerController>();
    struct Case {
        const char* what;
        void (*end)(PointerRig&, PlayerController&);
    };
    const Case cases[] = {
        {"the boss at no health", [](PointerRig& r, PlayerController&) { r.enemy->health = 0; }},
        {"the bar hidden", [](PointerRig& r, PlayerController&) { r.bar->gameObject()->SetActive(false); }},
        {"the player through the portal", [](PointerRig&, PlayerController& p) { p.EndLevel = true; }},
        {"the player dead", [](PointerRig&, PlayerController& p) { p.health = 0; }},
        {"the boss destroyed", [](PointerRig& r, PlayerController&) { r.w.scene().Destroy(r.boss); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pc->health = 3;
        pc->EndLevel = false;
        Put({40, 0});
        w.Frames(12);
        ASSERT_TRUE(pointer->pointing());
        c.end(*this, *pc);
        w.Seconds(1);
        EXPECT_FALSE(pointer->pointing());
        EXPECT_EQ(pointer->shown(), 0);
        EXPECT_EQ(arrow->color.a, 0);
        if (std::string(c.what) == "the boss destroyed") break;  // the last case: no boss to restore
        enemy->health = 50;
        bar->gameObject()->SetActive(true);
    }
}

TEST_F(PointerRig, StandsStillWhilePaused) {
    Put({40, 0});
    w.Frames(3);
    const float shown = pointer->shown();
    const Vec2 at = pointer->point();
    w.time().timeScale = 0;
    Put({0, -40});
    w.Frames(20);
    EXPECT_EQ(pointer->shown(), shown);
    EXPECT_EQ(pointer->point().x, at.x);
    EXPECT_EQ(pointer->point().y, at.y);
    w.time().timeScale = 1;
    w.Frames(12);
    EXPECT_GT(pointer->shown(), shown);
    EXPECT_GT(pointer->point().y, at.y) << "it follows the boss again once play goes on";
}

TEST_F(PointerRig, ShowsTheBossesOwnPicture) {
    auto* sr = boss->AddComponent<SpriteRenderer>();
    sr->sprite = "boss_square_blue";
    sr->color = {0.5f, 0.8f, 1, 1};
    Put({40, 0});
    w.Frames(12);
    EXPECT_EQ(glyph->sprite, "boss_square_blue");
    EXPECT_FLOAT_EQ(glyph->color.g, 0.8f);
    EXPECT_FLOAT_EQ(glyph->color.a, 1);
}

}  // namespace
