// The portal pointer on the shipped LVL1: it shows from the portal's opening until the player is pulled in,
// only while the portal is out of plain view, and, like the boss pointer, keeps clear of the HUD panels,
// the ability buttons (arc or row) and the drawn sticks.
#include "hud/PortalPointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/BossPointer.h"
#include "hud/ControlStyle.h"
#include "level/PortalManager.h"
#include "level/portalScript.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Joystick.h"
#include "player/PlayerController.h"
#include "progress/GameKeys.h"
#include "support/RectChecks.h"
#include "support/SceneHarness.h"

namespace {

const std::vector<std::string> kButtons = {"RollButton",      "FireRateButton", "ParryButton",
                                           "LifeStealButton", "VanishButton",   "AllDirectionsButton"};

class PortalPointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int n = 1; n <= 6; ++n) h.settings().SetInt(GameKeys::Kill(n), 1);
        ASSERT_TRUE(h.Load("LVL1"));
        h.Frames(2);
        pointer = h.Get<PortalPointer>("PortalPointer");
        portal = h.Obj("Succionador");
        ASSERT_NE(pointer, nullptr);
        ASSERT_NE(portal, nullptr);
        // The portal's pull is not at work here: the player would be drawn in over many openings.
        portal->GetComponent<portalScript>()->SetEnabled(false);
        portal->GetComponent<CircleCollider2D>()->SetEnabled(false);
    }
    // Puts the portal `offset` world units from the camera's centre.
    void PutPortal(Vec2 offset) {
        const Vec3 c = Camera::main(h.scene())->gameObject()->position();
        portal->SetPosition({c.x + offset.x, c.y + offset.y, 0});
    }
    // Opens the portal and holds it at `offset` from the view's centre while the view follows the player.
    void Open(Vec2 offset) {
        portal->SetActive(true);
        for (int i = 0; i < 15; ++i) {
            PutPortal(offset);
            h.Frames();
        }
    }
    // Everything a marker must not cover now: the panels, the boss bar, the ability buttons and the sticks
    // that are drawn.
    std::vector<RectF> Controls() {
        std::vector<RectF> rects;
        for (const std::string& b : kButtons) rects.push_back(h.RectOf(b));
        for (const char* s : {"Floating JoystickL", "Fixed JoystickR"}) {
            if (h.Get<Joystick>(s)->drawn) rects.push_back(h.RectOf(s));
        }
        return rects;
    }
    SceneHarness h;
    PortalPointer* pointer = nullptr;
    GameObject* portal = nullptr;
};

TEST_F(PortalPointerTest, PointsFromPortalOpenWhileThePortalWaitsToSwitchOn) {
    auto* counter = h.Get<PortalManager>("PortalContainer");
    ASSERT_GT(counter->killCounterMax, 1);
    struct Case {
        int kills;
        bool pointed;
    };
    for (const Case c : {Case{0, false}, Case{counter->killCounterMax - 1, false},
                         Case{counter->killCounterMax, true}, Case{counter->killCounterMax + 2, true}}) {
        SCOPED_TRACE(c.kills);
        counter->killCounter = c.kills;
        for (int i = 0; i < 15; ++i) {
            PutPortal({40, 0});
            h.Frames();
        }
        EXPECT_FALSE(portal->activeSelf()) << "the portal still waits switched off";
        EXPECT_EQ(pointer->pointing(), c.pointed);
    }
    // Its spot on screen, not yet to be seen: the marker stands on it.
    for (int i = 0; i < 15; ++i) {
        PutPortal({3, -2});
        h.Frames();
    }
    ASSERT_TRUE(pointer->pointing());
    const Vec2 spot = Camera::main(h.scene())->WorldToScreenPoint(portal->position());
    EXPECT_NEAR(pointer->point().x, spot.x, 1);
    EXPECT_NEAR(pointer->point().y, spot.y, 1);
    portal->SetActive(true);
    for (int i = 0; i < 15; ++i) {
        PutPortal({3, -2});
        h.Frames();
    }
    EXPECT_FALSE(pointer->pointing()) << "switched on in plain view";
}

TEST_F(PortalPointerTest, AnOpenPortalOutOfSightIsPointedAtAndInPlainViewIsNot) {
    struct Case {
        const char* what;
        Vec2 offset;  // world units from the view's centre
        bool pointed;
    };
    // The drawn view reaches about 13 units left and right of its centre and 7.3 up and down; the portal
    // is 3 units across.
    const Case cases[] = {
        {"far right", {40, 0}, true},
        {"far left", {-40, 2}, true},
        {"far below", {0, -30}, true},
        {"far up and right", {30, 25}, true},
        {"in the middle", {0, 0}, false},
        {"near the right edge", {11, 0}, false},
        {"its middle just past the right edge, half of it in sight", {13.4f, 0}, false},
        {"just past the left edge, half in sight", {-13.4f, -1}, false},
        {"wholly past the right edge", {16, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.offset);
        EXPECT_EQ(pointer->pointing(), c.pointed);
        if (c.pointed) {
            EXPECT_EQ(pointer->shown(), 1);
        }
        portal->SetActive(false);
        h.Frames(15);
        EXPECT_FALSE(pointer->pointing()) << "closed again";
    }
}

TEST_F(PortalPointerTest, GoesOnceThePlayerIsPulledInOrDead) {
    auto* pc = h.Get<PlayerController>("Player");
    struct Case {
        const char* what;
        void (*end)(PlayerController&);
    };
    const Case cases[] = {
        {"pulled in", [](PlayerController& p) { p.EndLevel = true; }},
        {"dead", [](PlayerController& p) { p.health = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pc->EndLevel = false;
        pc->health = pc->maxHealth;
        Open({40, 0});
        ASSERT_TRUE(pointer->pointing());
        c.end(*pc);
        h.Frames(15);
        EXPECT_FALSE(pointer->pointing());
        EXPECT_EQ(pointer->shown(), 0);
    }
}

// Both pointers, for targets all round and in both layouts, stay off the ability buttons and drawn sticks.
TEST_F(PortalPointerTest, BothPointersKeepClearOfTheAbilityButtonsAndTheSticks) {
    auto* boss = h.Get<BossPointer>("BossPointer");
    ASSERT_NE(boss, nullptr);
    const Vec2 offsets[] = {{0, -30}, {-3, -30}, {6, -30}, {30, -30}, {-30, -30},
                            {40, -8}, {-40, -8}, {40, 0},  {20, -30}, {-20, -30}};
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch layout" : "key row");
        if (touch) {
            h.input().SetTouches({Touch{7, {300, 400}, 0}});
            h.Frames();
            h.input().SetTouches({Touch{7, {300, 400}, 2}});
            h.Frames();
            h.input().SetTouches({});
        }
        ASSERT_EQ(ControlStyle::Of(h.engine())->touchInUse, touch);
        for (Vec2 at : offsets) {
            SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
            Open(at);
            ASSERT_TRUE(pointer->pointing());
            const RectF marker = pointer->gameObject()->GetComponent<UIRect>()->ScreenRect();
            for (const RectF& r : Controls()) {
                EXPECT_FALSE(Overlaps(marker, r)) << "marker at " << marker.x << "," << marker.y;
            }
            // The boss pointer's placement for the same spot on screen, with the same panels and controls.
            const Vec2 seen = Camera::main(h.scene())->WorldToScreenPoint(portal->position());
            std::vector<RectF> keepOut;
            for (const RectF& r : Controls())
                keepOut.push_back({r.x - boss->footprint, r.y - boss->footprint, r.w + 2 * boss->footprint,
                                   r.h + 2 * boss->footprint});
            const float m = boss->edgeMargin;
            const Vec2 p = BossPointer::Place({640, 360}, seen, {m, m, 1280 - 2 * m, 720 - 2 * m}, keepOut);
            for (const RectF& r : Controls()) EXPECT_FALSE(BossPointer::Within(p, r));
            portal->SetActive(false);
            h.Frames(15);
        }
    }
}

}  // namespace
