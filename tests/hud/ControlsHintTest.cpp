// The controls hint: at the first level's start, and the first time in a run a way of playing is used, a
// panel names that way's controls as bound now; it fades after the first kills and holds while paused.
#include "hud/ControlsHint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/PortalManager.h"
#include "platform/input/Bindings.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIText.h"
#include "progress/GameKeys.h"
#include "support/SceneHarness.h"

namespace {

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(ControlsHintLines, EachWayNamesItsOwnControlsAsBound) {
    // The default bindings are used until the rebind at the end. Lines needs no scene: it builds
    // the text from the way, the bindings and the ability numbers alone.
    Bindings b;
    struct Case {
        ControlsHint::Way way;
        std::vector<int> abilities;
        std::vector<std::string> shown, absent;
    };
    // Each row lists pieces that must and must not appear. An ability is given by number and
    // printed as its control, so ability 1 reads as 1 on the keys and as X on the pad.
    const Case cases[] = {
        {ControlsHint::Keys,
         {},
         {"W A S D", "UP LEFT DOWN RIGHT", "SPACE", "HOLD", "ESCAPE"},
         {"ABILITIES", "STICK"}},
        {ControlsHint::Keys, {1, 2}, {"ABILITIES  1 2 "}, {"3"}},
        {ControlsHint::Pad,
         {1},
         {"LEFT STICK", "RIGHT STICK", "FIRE AT THE TARGET  A (HOLD)", "ABILITIES  X ", "START"},
         {"SPACE"}},
        {ControlsHint::Touch, {}, {"LEFT STICK", "TAP THE RIGHT STICK"}, {"SPACE", "ABILITIES"}},
        {ControlsHint::Touch, {3}, {"ROUND BUTTONS"}, {}},
        {ControlsHint::Mouse, {}, {"W A S D", "MOUSE", "HOLD THE LEFT BUTTON"}, {"UP LEFT", "SPACE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.way));
        const std::string lines = ControlsHint::Lines(c.way, b, c.abilities);
        for (const std::string& s : c.shown) EXPECT_TRUE(Has(lines, s)) << s << " in\n" << lines;
        for (const std::string& s : c.absent) EXPECT_FALSE(Has(lines, s)) << s << " in\n" << lines;
    }
    // The rebind has to succeed, or the checks below would only read the default text again. The
    // key goes in as "f" and is printed as F, and SPACE has to disappear because it was replaced,
    // not joined.
    ASSERT_TRUE(b.Rebind(Bindings::Find("Fire"), BindDevice::Keyboard, "f"));
    const std::string rebound = ControlsHint::Lines(ControlsHint::Keys, b, {});
    EXPECT_TRUE(Has(rebound, "FIRE AT THE TARGET  F ")) << rebound;
    EXPECT_FALSE(Has(rebound, "SPACE"));
}

class ControlsHintTest : public ::testing::Test {
protected:
    // The 20 frames give the panel time to appear in full; the first test then reads an alpha of
    // exactly 1.
    void Play(const std::string& level) {
        ASSERT_TRUE(h.Load(level));
        h.Frames(20);
    }
    float Alpha() { return h.Get<CanvasGroup>("ControlsHint")->alpha; }
    std::string Text() { return h.Get<UIText>("ControlsHint/Text")->text; }
    ControlsHint* Hint() { return h.Get<ControlsHint>("ControlsHint"); }
    // Raises the counter directly, with no enemy dying, then runs enough frames for the hint to
    // notice and finish its fade.
    void Kill(int n) {
        h.Get<PortalManager>("PortalContainer")->killCounter += n;
        h.Frames(20);
    }
    SceneHarness h;
};

TEST_F(ControlsHintTest, TheFirstLevelNamesTheKeysAndFadesAfterTheFirstKills) {
    Play("LVL1");
    EXPECT_TRUE(Hint()->showing());
    EXPECT_EQ(Alpha(), 1);
    EXPECT_TRUE(Has(Text(), "W A S D")) << Text();
    Kill(2);
    EXPECT_EQ(Alpha(), 1) << "two kills: still there";
    // With time stopped the counter goes to 7, well past the three kills that hide the hint in the
    // next test, so only the pause can be keeping it up. No kill is added after time restarts.
    h.engine().time().timeScale = 0;
    Kill(5);
    EXPECT_EQ(Alpha(), 1) << "paused, it holds";
    h.engine().time().timeScale = 1;
    h.Frames(30);
    EXPECT_FALSE(Hint()->showing());
    EXPECT_EQ(Alpha(), 0);
}

TEST_F(ControlsHintTest, AWayOfPlayingIsNamedTheFirstTimeItIsUsedOnly) {
    Play("LVL1");
    Kill(3);
    ASSERT_FALSE(Hint()->showing());
    h.input().SetTouches({Touch{7, {300, 400}, 0}});
    h.Frames();
    h.input().SetTouches({Touch{7, {300, 400}, 2}});
    h.Frames();
    h.input().SetTouches({});
    h.Frames(20);
    EXPECT_TRUE(Hint()->showing()) << "the first touch";
    EXPECT_EQ(Hint()->way(), ControlsHint::Touch);
    EXPECT_TRUE(Has(Text(), "TAP THE RIGHT STICK")) << Text();
    MouseState m;
    m.inWindow = m.aiming = true;
    h.input().SetMouse(m);
    h.Frames(20);
    EXPECT_EQ(Hint()->way(), ControlsHint::Mouse);
    EXPECT_TRUE(Has(Text(), "HOLD THE LEFT BUTTON")) << Text();
    // The counter already stood at 3 when the touch hint opened, and the hint stayed. Kills
    // therefore count from the moment a hint is shown, and these three bring the total to 6.
    Kill(3);
    EXPECT_FALSE(Hint()->showing());
    // The next level, with the mouse and then the keys: both were named already in this run.
    Play("LVL2");
    EXPECT_FALSE(Hint()->showing());
    // The mouse state is cleared first so that the key press is the only input in use.
    h.input().SetMouse(MouseState());
    h.input().SetKeys({"left"}, {"left"});
    h.Frames(20);
    h.input().SetKeys({}, {});
    EXPECT_FALSE(Hint()->showing());
    EXPECT_EQ(Alpha(), 0);
}

TEST_F(ControlsHintTest, ALaterLevelNamesAWayNotYetSeenInTheRun) {
    // Written before the level loads, so ability 1 is already kept when the hint builds its text.
    h.settings().SetInt(GameKeys::Kill(1), 1);
    Play("LVL2");
    EXPECT_TRUE(Hint()->showing()) << "keys never named in this run";
    EXPECT_EQ(Hint()->way(), ControlsHint::Keys);
    EXPECT_TRUE(Has(Text(), "ABILITIES  1 ")) << Text();
}

}  // namespace
