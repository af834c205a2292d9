// The level's controls follow the way the player plays, on the shipped LVL1 with every ability won:
// sticks and the arc of buttons for touch, a small row along the bottom edge naming keys or pad buttons
// for everything else, and back again the moment the other kind of input is used.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "abilities/RollScript.h"
#include "hud/ControlLayout.h"
#include "hud/ControlStyle.h"
#include "platform/input/Bindings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UIText.h"
#include "progress/GameKeys.h"
#include "support/RectChecks.h"
#include "support/SceneHarness.h"

namespace {

const std::vector<std::string> kButtons = {"RollButton",      "FireRateButton", "ParryButton",
                                           "LifeStealButton", "VanishButton",   "AllDirectionsButton"};

class ControlLayoutTest : public ::testing::Test {
protected:
    ControlStyle& style() { return *ControlStyle::Of(h.engine()); }
    void Play(int levelsWon = 6) {
        for (int n = 1; n <= levelsWon; ++n) h.settings().SetInt(GameKeys::Kill(n), 1);
        ASSERT_TRUE(h.Load("LVL1"));
        h.Frames(2);
    }
    bool SticksDrawn() {
        return h.Get<Joystick>("Floating JoystickL")->drawn && h.Get<Joystick>("Fixed JoystickR")->drawn;
    }
    std::string Hint(const std::string& button) {
        for (GameObject* key : h.Obj(button)->children()) {
            if (key->name != "Key") continue;
            return key->activeInHierarchy() ? key->GetComponent<UIText>()->text : "(hidden)";
        }
        return "(no badge)";
    }
    void TouchAt(Vec2 p) {
        h.input().SetTouches({Touch{7, p, 0}});
        h.Frames();
        h.input().SetTouches({Touch{7, p, 2}});
        h.Frames();
        h.input().SetTouches({});
    }
    SceneHarness h;
};

TEST_F(ControlLayoutTest, KeysGetASmallRowAlongTheBottomEdgeNamingEachKey) {
    Play();
    EXPECT_FALSE(SticksDrawn()) << "no sticks drawn for a keyboard player";
    float left = 1e9f, right = -1e9f;
    for (size_t i = 0; i < kButtons.size(); ++i) {
        const RectF r = h.RectOf(kButtons[i]);
        EXPECT_NEAR(r.w, 56, 0.5) << kButtons[i];
        EXPECT_NEAR(r.y + r.h, 720 - 10, 0.5) << kButtons[i] << " sits on the bottom edge";
        if (i > 0) {
            const RectF before = h.RectOf(kButtons[i - 1]);
            EXPECT_NEAR(r.x - (before.x + before.w), 10, 0.5) << "in key order, evenly spaced";
        }
        left = std::min(left, r.x);
        right = std::max(right, r.x + r.w);
        EXPECT_EQ(Hint(kButtons[i]), std::to_string(i + 1));
        // The key badge stays readable however small the button.
        EXPECT_NEAR(h.RectOf(kButtons[i] + "/Key").w, 26, 0.5);
    }
    EXPECT_NEAR((left + right) / 2, 640, 0.5) << "centred";
    EXPECT_LT(right - left, 400) << "a compact bar";
}

TEST_F(ControlLayoutTest, ATouchOffTheButtonsBringsTheSticksAndTheArcBackAndAKeyTheRow) {
    Play();
    TouchAt({300, 400});
    EXPECT_TRUE(style().touchInUse);
    EXPECT_TRUE(SticksDrawn());
    // The arc as the scene places it: the roll button 475 px left of the right edge, 190 up.
    const RectF roll = h.RectOf("RollButton");
    EXPECT_NEAR(roll.w, 84, 0.5);
    EXPECT_NEAR(Centre(roll).x, 1280 - 475, 0.5);
    EXPECT_NEAR(Centre(roll).y, 720 - 190, 0.5);
    for (const std::string& b : kButtons) EXPECT_EQ(Hint(b), "(hidden)") << "a finger needs no key names";

    h.Key("w");
    EXPECT_FALSE(style().touchInUse);
    EXPECT_FALSE(SticksDrawn());
    EXPECT_NEAR(h.RectOf("RollButton").w, 56, 0.5);
    EXPECT_EQ(Hint("RollButton"), "1");
}

TEST_F(ControlLayoutTest, AMouseClickOnARowButtonPressesItAndKeepsTheRow) {
    Play();
    h.Tap("RollButton");
    EXPECT_FALSE(style().touchInUse);
    EXPECT_NEAR(h.RectOf("RollButton").w, 56, 0.5);
    auto* roll = h.Get<RollScript>("RollButton");
    ASSERT_NE(roll, nullptr);
    EXPECT_GT(roll->fireRateUpCD, 0) << "the click rolled";
    // The cooldown overlay darkens the small button, inside it.
    h.Frames(3);
    auto* shadow = h.Get<Image>("RollButton/Shadow");
    EXPECT_GT(shadow->fillAmount, 0);
    EXPECT_TRUE(Covers(h.RectOf("RollButton"), h.RectOf("RollButton/Shadow")));
}

TEST_F(ControlLayoutTest, APadNamesItsButtonsAndRebindingShowsTheNewKey) {
    Play();
    h.input().SetPressed({}, {"a"});
    h.Frames();
    h.input().SetPressed({}, {});
    h.Frames();
    EXPECT_TRUE(style().padInUse);
    const std::vector<std::string> pad = {"X", "Y", "B", "LB", "L3", "RT"};
    for (size_t i = 0; i < kButtons.size(); ++i) {
        EXPECT_EQ(Hint(kButtons[i]),
                  Bindings::DisplayName(
                      BindDevice::Pad,
                      Bindings().Bound(int(i) + Bindings::Find("Ability1"), BindDevice::Pad).front()));
    }
    EXPECT_EQ(Hint("RollButton"), "X");

    Bindings* bindings = h.engine().service<Bindings>();
    ASSERT_NE(bindings, nullptr);
    ASSERT_TRUE(bindings->Rebind(Bindings::Find("Ability1"), BindDevice::Keyboard, "q"));
    h.input().SetPressed({"q"}, {});
    h.Frames();
    h.input().SetPressed({}, {});
    h.Frames();
    EXPECT_FALSE(style().padInUse);
    EXPECT_EQ(Hint("RollButton"), "Q");
}

TEST_F(ControlLayoutTest, TheRowClosesUpOverLockedAbilitiesAndTheWayOfPlayingCarriesToTheNextLevel) {
    Play(2);
    EXPECT_FALSE(h.Exists("ParryButton"));
    const RectF roll = h.RectOf("RollButton"), boost = h.RectOf("FireRateButton");
    EXPECT_NEAR((roll.x + boost.x + boost.w) / 2, 640, 0.5) << "two buttons, centred";
    TouchAt({300, 400});
    ASSERT_TRUE(h.Load("LVL1"));
    h.Frames(2);
    EXPECT_TRUE(SticksDrawn()) << "a touch player's next level opens with the sticks";
    EXPECT_NEAR(h.RectOf("RollButton").w, 84, 0.5);
}

// The pause menu's buttons stand clear of the ability row, which stays drawn (dimmed) under the menu.
TEST_F(ControlLayoutTest, ThePauseMenuLeavesTheAbilityRowClear) {
    Play();
    h.Frames(70);  // the pause is refused in a level's first two seconds
    h.Key("Escape");
    h.Frames(2);
    ASSERT_TRUE(h.Obj("PauseMenu")->activeInHierarchy());
    for (const char* item : {"Resume", "Home", "Sure", "PauseOptionsButton"}) {
        for (const std::string& b : kButtons) {
            EXPECT_FALSE(Overlaps(h.RectOf(item), h.RectOf(b))) << item << " over " << b;
        }
    }
}

// The way of playing belongs to the running game: another game in the same process (a new engine) opens
// with the row whatever the first one last saw.
TEST_F(ControlLayoutTest, ANewGameStartsWithTheRowWhateverAnotherOneSaw) {
    Play();
    TouchAt({300, 400});
    ASSERT_TRUE(SticksDrawn());
    SceneHarness other;
    ASSERT_TRUE(other.Load("LVL1"));
    other.Frames(2);
    EXPECT_FALSE(ControlStyle::Of(other.engine())->touchInUse);
    EXPECT_FALSE(other.Get<Joystick>("Floating JoystickL")->drawn);
    EXPECT_TRUE(style().touchInUse) << "the first game keeps its own";
}

}  // namespace

namespace {

// The cursor follows the way of playing: the crosshair while the mouse aims, none for keys or a pad, the
// pointer for touch, while paused and in menus; a mouse press keeps the row and the sticks away.
TEST_F(ControlLayoutTest, TheCursorAndTheLayoutFollowTheMouse) {
    Play();
    auto cursor = [&] {
        h.Frames();
        return h.input().cursor();
    };
    EXPECT_EQ(cursor(), CursorLook::Hidden) << "a new game starts with keys";
    MouseState m;
    m.inWindow = m.aiming = true;
    m.position = {300, 300};
    h.input().SetMouse(m);
    EXPECT_EQ(cursor(), CursorLook::Crosshair);
    EXPECT_TRUE(style().mouseInUse);
    m.held = true;
    m.touchId = 9;
    h.input().SetMouse(m);
    h.input().SetTouches({Touch{9, m.position, 0}});
    EXPECT_EQ(cursor(), CursorLook::Crosshair);
    EXPECT_FALSE(style().touchInUse) << "the mouse's press is not a finger";
    EXPECT_FALSE(SticksDrawn());
    h.input().SetTouches({});
    m = MouseState();
    h.input().SetMouse(m);
    h.input().SetKeys({"left"}, {"left"});
    EXPECT_EQ(cursor(), CursorLook::Hidden);
    h.input().SetKeys({}, {});
    TouchAt({300, 400});
    EXPECT_EQ(cursor(), CursorLook::Arrow) << "touch play";
    h.engine().time().timeScale = 0;
    m.inWindow = m.aiming = true;
    h.input().SetMouse(m);
    EXPECT_EQ(cursor(), CursorLook::Arrow) << "paused";
    h.engine().time().timeScale = 1;
    EXPECT_EQ(cursor(), CursorLook::Crosshair);
}

}  // namespace
