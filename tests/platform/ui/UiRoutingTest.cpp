/*
 * Writes touches, keys and axis values into Input, runs the world a frame at a time, and checks
 * which buttons press and how far the sticks deflect. Button presses travel as named messages to a
 * PressLog, so many tests compare a list of strings such as "Text Play" in call order. The
 * fixture's helpers replace the whole touch list and then run one frame, so a test reads as a
 * finger's life: phase 0 down, 1 still down, 2 up. Later sections use the same fixture for
 * hotkeys, button arguments, joysticks, the fire tap and a scene change.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/input/InputSystem.h"
#include "platform/ui/UiTestScene.h"
#include "support/TestWorld.h"

namespace {

using uitest::MakeButton;
using uitest::MakeCanvas;
using uitest::MakeRect;
using uitest::MakeStick;
using uitest::PressLog;

// A headless world with the input system and one canvas; touches are written straight into Input.
class UiRouting : public ::testing::Test {
protected:
    // Members initialise in declaration order and each needs an earlier one: the system needs the
    // world's engine, input needs the system, and canvas and log need the scene. Keep the order
    // when adding members.
    TestWorld world;
    // The engine receives the unique_ptr, so this raw pointer only observes the system.
    InputSystem* system = world.engine().AddSystem(std::make_unique<InputSystem>(world.engine()));
    Input& input = system->input();
    GameObject* canvas = MakeCanvas(world.scene(), "Canvas");
    PressLog* log = world.CreateWith<PressLog>("Log");

    // The button's own name is the argument, so a press on "Play" is logged as "Text Play". A null
    // parent means the fixture's canvas. Avoid whole-number names: they would be sent as an int,
    // not as text.
    Button* LoggedButton(const std::string& name, RectF r, GameObject* parent = nullptr) {
        Button* b = MakeButton(world.scene(), parent ? parent : canvas, name, r);
        b->AddAction(log->gameObject(), "Text", name);
        return b;
    }
    // Replaces the whole list, so any other finger disappears in this frame. Tests with two
    // fingers call SetTouches themselves.
    void Touch(int id, Vec2 p, int phase) {
        // The leading :: is needed because this member function hides the Touch struct inside the
        // class.
        input.SetTouches({::Touch{id, p, phase}});
        world.Frames(1);
    }
    // A finger that was down and never reported phase 2 counts as released in this frame, at its
    // last position.
    void NoTouch() {
        input.SetTouches({});
        world.Frames(1);
    }
    // Down, then up at the same point: a click.
    void Tap(Vec2 p) {
        // Takes three frames. The last one empties the list, so the next Tap can use id 0 again as
        // a new finger.
        Touch(0, p, 0);
        Touch(0, p, 2);
        NoTouch();
    }
    std::vector<std::string> Calls() const { return log->calls; }
};

// Components look Input up as an engine service, so it must be the very object the tests write to.
TEST_F(UiRouting, TheInputServiceIsTheSystemsInput) {
    EXPECT_EQ(world.engine().service<Input>(), &input);
}

// The button spans x 100 to 300 and y 100 to 180, so the move to (160, 130) stays inside and does
// not cancel. The closing empty frame proves that a touch which already ended is not released a
// second time.
TEST_F(UiRouting, PressHappensOnReleaseInsideAndShowsHeldMeanwhile) {
    Button* b = LoggedButton("Play", {100, 100, 200, 80});
    Touch(0, {150, 120}, 0);
    EXPECT_TRUE(b->held());
    EXPECT_TRUE(Calls().empty());
    Touch(0, {160, 130}, 1);
    EXPECT_TRUE(b->held());
    Touch(0, {160, 130}, 2);
    EXPECT_FALSE(b->held());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Text Play"}));
    NoTouch();
    EXPECT_EQ(Calls().size(), 1u);
}

// The touch stays tied to the button where it began, while held() follows whether the finger is
// over it now. Only the place of release decides the press, and here that is (500, 500), outside.
TEST_F(UiRouting, SlidingOffCancelsAndSlidingBackShowsHeldAgain) {
    Button* b = LoggedButton("Play", {100, 100, 200, 80});
    Touch(0, {150, 120}, 0);
    Touch(0, {500, 500}, 1);
    EXPECT_FALSE(b->held());
    Touch(0, {150, 120}, 1);
    EXPECT_TRUE(b->held());
    Touch(0, {500, 500}, 2);
    EXPECT_TRUE(Calls().empty());
}

// A button is chosen only when a touch begins. A finger that lands on empty space gets no button
// later, even if it moves onto one and lifts there.
TEST_F(UiRouting, TouchThatBeganElsewhereDoesNotPressWhenItEndsOnAButton) {
    LoggedButton("Play", {100, 100, 200, 80});
    Touch(0, {600, 600}, 0);
    Touch(0, {150, 120}, 1);
    Touch(0, {150, 120}, 2);
    EXPECT_TRUE(Calls().empty());
}

// No phase 2 ever arrives for finger 4. Its last point, (150, 120), lies inside the button, so the
// disappearance counts as a click.
TEST_F(UiRouting, TouchThatVanishesEndsWhereItWasLastSeen) {
    LoggedButton("Play", {100, 100, 200, 80});
    Touch(4, {150, 120}, 0);
    NoTouch();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Text Play"}));
}

// The point (200, 200) lies inside every button in this test, so only the drawing order can decide
// who gets the tap.
TEST_F(UiRouting, TopmostButtonWinsWithinACanvasAndAcrossCanvases) {
    LoggedButton("Under", {100, 100, 200, 200});
    LoggedButton("Over", {150, 150, 200, 200});  // later sibling: drawn on top
    Tap({200, 200});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Text Over"}));

    // A canvas created earlier but with a higher sorting order is on top of both.
    GameObject* front = MakeCanvas(world.scene(), "Front", 10);
    // Created last but sorted at -1, so it also shows that sorting order outweighs creation order
    // in the other direction.
    GameObject* back = MakeCanvas(world.scene(), "Back", -1);
    LoggedButton("Front", {180, 180, 50, 50}, front);
    LoggedButton("Back", {180, 180, 50, 50}, back);
    // Drops the first tap's entry so the next comparison sees the second tap alone.
    log->calls.clear();
    Tap({200, 200});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Text Front"}));
}

// The overlay covers the button's exact rectangle and, as its child, lies above it. The touch
// therefore meets the picture first and has to be passed up to the parent button.
TEST_F(UiRouting, ChildPictureOfAButtonPressesTheButton) {
    Button* b = LoggedButton("Ability", {100, 100, 100, 100});
    GameObject* overlay = MakeRect(world.scene(), b->gameObject(), "Shadow", {100, 100, 100, 100});
    overlay->AddComponent<Image>()->fillAmount = 0.5f;
    Tap({150, 150});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Text Ability"}));
}

// One row of the blocking table. The name becomes the test's suffix, so it must be unique and hold
// only letters, digits and underscores.
struct BlockCase {
    const char* name;
    bool raycastTarget;
    bool imageEnabled;
    bool reachesButton;
};

class UiBlocking : public UiRouting, public ::testing::WithParamInterface<BlockCase> {};

// The cover is made after the button and fills the 1280 by 720 view, so it lies over the touch
// point in each case. It blocks only if it is both enabled and a raycast target.
TEST_P(UiBlocking, PictureOnTopBlocksOnlyWhenItIsARaycastTarget) {
    const BlockCase& c = GetParam();
    LoggedButton("Below", {100, 100, 200, 200});
    Image* cover = MakeRect(world.scene(), canvas, "Cover", {0, 0, 1280, 720})->AddComponent<Image>();
    cover->raycastTarget = c.raycastTarget;
    cover->SetEnabled(c.imageEnabled);
    Tap({150, 150});
    EXPECT_EQ(Calls().size(), c.reachesButton ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, UiBlocking,
                         ::testing::Values(BlockCase{"RaycastTargetBlocks", true, true, false},
                                           BlockCase{"NotARaycastTargetLetsThrough", false, true, true},
                                           BlockCase{"DisabledImageLetsThrough", true, false, true}),
                         [](const auto& tp) { return tp.param.name; });

// Both buttons share one rectangle and Locked is the later sibling, so it is on top. The touch
// must stop there: an entry for Below would mean that it fell through.
TEST_F(UiRouting, LockedButtonIgnoresPressesAndSwallowsThem) {
    LoggedButton("Below", {100, 100, 200, 200});
    Button* locked = LoggedButton("Locked", {100, 100, 200, 200});
    locked->interactable = false;
    Touch(0, {150, 150}, 0);
    EXPECT_FALSE(locked->held());
    Touch(0, {150, 150}, 2);
    EXPECT_TRUE(Calls().empty());

    // The second half swaps the reason: the button is interactable again but its component is
    // disabled. Its object and Image stay active, and the tap still must not reach Below.
    locked->interactable = true;
    locked->SetEnabled(false);
    Tap({150, 150});
    EXPECT_TRUE(Calls().empty());
    locked->Press();  // a direct press respects the same rule
    EXPECT_TRUE(Calls().empty());
}

// Unlike a locked button, an inactive one does not swallow the touch: Hidden is on top, yet the
// tap goes to Below.
TEST_F(UiRouting, InactiveButtonsAndCanvasesAreInvisibleToTouches) {
    Button* b = LoggedButton("Below", {100, 100, 200, 200});
    Button* hidden = LoggedButton("Hidden", {100, 100, 200, 200});
    hidden->gameObject()->SetActive(false);
    Tap({150, 150});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Text Below"}));
    // Switching off the canvas takes its buttons with it, so the count stays at the one earlier
    // press.
    canvas->SetActive(false);
    Tap({150, 150});
    EXPECT_EQ(Calls().size(), 1u);
    (void)b;
}

// Losing the button must also drop the touch's claim on it. Otherwise the later release, still
// inside the rectangle, would press a hidden or destroyed button.
TEST_F(UiRouting, ButtonThatGoesAwayWhileHeldIsNotPressed) {
    Button* hidden = LoggedButton("Hidden", {100, 100, 200, 80});
    Touch(0, {150, 120}, 0);
    hidden->gameObject()->SetActive(false);
    Touch(0, {150, 120}, 1);
    EXPECT_FALSE(hidden->held());
    Touch(0, {150, 120}, 2);
    EXPECT_TRUE(Calls().empty());

    Button* destroyed = LoggedButton("Destroyed", {400, 100, 200, 80});
    Touch(1, {450, 120}, 0);
    EXPECT_TRUE(destroyed->held());
    // Destruction is deferred, so a frame has to pass before the object is gone. NoTouch then ends
    // finger 1 at its last point, which would be a click if the button still existed.
    world.scene().Destroy(destroyed->gameObject());
    world.Frames(1);  // removed at the end of this frame
    NoTouch();
    EXPECT_TRUE(Calls().empty());
}

// Each finger keeps its own button by touch id. When finger 0 lifts, finger 1 is still down, so
// only A is logged.
TEST_F(UiRouting, TwoFingersPressTwoButtons) {
    LoggedButton("A", {0, 0, 100, 100});
    LoggedButton("B", {200, 0, 100, 100});
    input.SetTouches({{0, {50, 50}, 0}, {1, {250, 50}, 0}});
    world.Frames(1);
    input.SetTouches({{0, {50, 50}, 2}, {1, {250, 50}, 1}});
    world.Frames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Text A"}));
    // Finger 1 is now the first entry in the list, so matching by position instead of id would
    // lose track of B.
    input.SetTouches({{1, {250, 50}, 2}});
    world.Frames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Text A", "Text B"}));
}

// --- Hotkeys -------------------------------------------------------------------------------------

TEST_F(UiRouting, HotkeyPressesOnKeyDownAndHoldsWhileHeld) {
    // SetKeys takes the keys that are down, then those that went down in this frame. A hotkey
    // presses at once on the second list, where a touch waits for release, and held() follows the
    // first list, so holding the key does not repeat the press.
    Button* ability = LoggedButton("Roll", {0, 0, 100, 100});
    ability->hotkey = "1";
    Button* other = LoggedButton("Other", {200, 0, 100, 100});
    other->hotkey = "2";
    input.SetKeys({"1"}, {"1"});
    world.Frames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Text Roll"}));
    EXPECT_TRUE(ability->held());
    EXPECT_FALSE(other->held());
    input.SetKeys({"1"}, {});
    world.Frames(1);
    EXPECT_EQ(Calls().size(), 1u);
    EXPECT_TRUE(ability->held());
    input.SetKeys({}, {});
    world.Frames(1);
    EXPECT_FALSE(ability->held());
}

TEST_F(UiRouting, HotkeyNamesMatchWhateverTheirCase) {
    Button* pause = LoggedButton("Pause", {0, 0, 100, 100});
    pause->hotkey = "Escape";
    input.SetKeys({"escape"}, {"escape"});
    world.Frames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Text Pause"}));
}

// Key 3 belongs only to a hidden and a locked button, so nothing happens. Key 4 is shared by two
// usable buttons in the same place, and the later sibling alone takes it.
TEST_F(UiRouting, HotkeySkipsInactiveAndLockedButtonsAndPressesOnlyTheTopmost) {
    Button* hidden = LoggedButton("Hidden", {0, 0, 100, 100});
    hidden->hotkey = "3";
    hidden->gameObject()->SetActive(false);
    Button* locked = LoggedButton("Locked", {0, 0, 100, 100});
    locked->hotkey = "3";
    locked->interactable = false;
    input.SetKeys({"3"}, {"3"});
    world.Frames(1);
    EXPECT_TRUE(Calls().empty());

    Button* lower = LoggedButton("Lower", {0, 0, 100, 100});
    lower->hotkey = "4";
    Button* upper = LoggedButton("Upper", {0, 0, 100, 100});
    upper->hotkey = "4";
    input.SetKeys({"4"}, {"4"});
    world.Frames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Text Upper"}));
}

// The pause button hides itself and shows a resume button with the same key: one key press, one action.
class Toggle : public Component {
    SF_COMPONENT(Toggle, Component)
public:
    // Both must be set before Flip runs, since it uses them without a check.
    Ref<GameObject> hide, show;
    int count = 0;
    void Flip() {
        ++count;
        hide->SetActive(false);
        show->SetActive(true);
    }
    // Registers Flip under its name, which is how a button action given as the string "Flip" finds
    // it.
    static void Describe(ClassInfo<Toggle>& c) { c.Method("Flip", &Toggle::Flip); }
};

// The two toggles are wired crosswise: each hides its own button and shows the other. The counts
// tell which of the two ran.
TEST_F(UiRouting, PressThatRevealsAnotherButtonWithTheSameHotkeyDoesNotChain) {
    Button* pause = MakeButton(world.scene(), canvas, "Pause", {0, 0, 100, 100});
    Button* resume = MakeButton(world.scene(), canvas, "Resume", {0, 0, 100, 100});
    pause->hotkey = resume->hotkey = "escape";
    Toggle* toPaused = pause->gameObject()->AddComponent<Toggle>();
    Toggle* toRunning = resume->gameObject()->AddComponent<Toggle>();
    toPaused->hide = pause->gameObject();
    toPaused->show = resume->gameObject();
    toRunning->hide = resume->gameObject();
    toRunning->show = pause->gameObject();
    pause->AddAction(pause->gameObject(), "Flip");
    resume->AddAction(resume->gameObject(), "Flip");
    // Starts in the running state, with only the pause button able to take the key.
    resume->gameObject()->SetActive(false);

    // Resume becomes active while "escape" is still listed as just pressed. If it also reacted in
    // this frame, it would undo the pause at once and toRunning would count 1.
    input.SetKeys({"escape"}, {"escape"});
    world.Frames(1);
    EXPECT_EQ(toPaused->count, 1);
    EXPECT_EQ(toRunning->count, 0);
    EXPECT_TRUE(resume->gameObject()->activeSelf());
    // The key has to come up and go down again before the second button may act.
    input.SetKeys({}, {});
    world.Frames(1);
    input.SetKeys({"escape"}, {"escape"});
    world.Frames(1);
    EXPECT_EQ(toRunning->count, 1);
    EXPECT_TRUE(pause->gameObject()->activeSelf());
}

// --- Button actions ------------------------------------------------------------------------------

struct ArgumentCase {
    const char* name;
    const char* method;
    const char* argument;
    const char* received;
};

class ButtonActions : public UiRouting, public ::testing::WithParamInterface<ArgumentCase> {};

// Goes through a real tap, so routing, conversion of the argument and the call by name are tested
// together.
TEST_P(ButtonActions, SendTheirMessageWithNoneIntOrStringArgument) {
    const ArgumentCase& c = GetParam();
    Button* b = MakeButton(world.scene(), canvas, "B", {0, 0, 100, 100});
    b->AddAction(log->gameObject(), c.method, c.argument);
    Tap({50, 50});
    EXPECT_EQ(Calls(), (std::vector<std::string>{c.received}));
}

// "3" and "-12" reach Number as ints, while "2b" stays text because not all of it is a number. In
// the last row Clicked takes no parameter, so "play" is dropped and the call still happens.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonActions,
                         ::testing::Values(ArgumentCase{"NoArgument", "Clicked", "", "Clicked"},
                                           ArgumentCase{"Integer", "Number", "3", "Number 3"},
                                           ArgumentCase{"NegativeInteger", "Number", "-12", "Number -12"},
                                           ArgumentCase{"SceneName", "Text", "LVL1", "Text LVL1"},
                                           ArgumentCase{"NotQuiteANumber", "Text", "2b", "Text 2b"},
                                           ArgumentCase{"ValueToAMethodWithoutParameter", "Clicked", "play",
                                                        "Clicked"}),
                         [](const auto& tp) { return tp.param.name; });

// An empty argument is monostate, meaning that no value is sent. A sign is accepted before digits,
// but "+" alone has none and stays text. 99999999999 does not fit a 32-bit int, so it is kept as
// text instead of being cut to a wrong number.
TEST(ButtonArgument, WholeNumbersBecomeIntegersEverythingElseStaysText) {
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Button::ArgumentValue("")));
    EXPECT_EQ(std::get<int>(Button::ArgumentValue("42")), 42);
    EXPECT_EQ(std::get<int>(Button::ArgumentValue("+7")), 7);
    EXPECT_EQ(std::get<std::string>(Button::ArgumentValue("1.5")), "1.5");
    EXPECT_EQ(std::get<std::string>(Button::ArgumentValue("+")), "+");
    EXPECT_EQ(std::get<std::string>(Button::ArgumentValue("99999999999")), "99999999999");
    EXPECT_EQ(std::get<std::string>(Button::ArgumentValue("LVL5, que en realidad es el 4 xd")),
              "LVL5, que en realidad es el 4 xd");
}

// The null target in second place must not stop the actions after it. The order is checked within
// the first log, where "Number 1" comes before "Clicked"; the other log shows that each action
// reaches its own target.
TEST_F(UiRouting, ButtonRunsEveryActionInOrderAndSkipsMissingTargets) {
    Button* b = MakeButton(world.scene(), canvas, "B", {0, 0, 100, 100});
    PressLog* other = world.CreateWith<PressLog>("Other");
    b->AddAction(log->gameObject(), "Number", "1");
    b->AddAction(nullptr, "Number", "2");
    b->AddAction(other->gameObject(), "Text", "two");
    b->AddAction(log->gameObject(), "Clicked");
    b->Press();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Number 1", "Clicked"}));
    EXPECT_EQ(other->calls, (std::vector<std::string>{"Text two"}));
}

TEST_F(UiRouting, ButtonWarnsOnceWhenNothingAnswersItsMethod) {
    // Must exist before the presses so that it catches their warnings.
    LogCapture capture;
    Button* b = MakeButton(world.scene(), canvas, "Broken", {0, 0, 100, 100});
    b->AddAction(log->gameObject(), "NoSuchMethod");
    b->Press();
    b->Press();
    // ASSERT, because the next lines index the first warning. It has to name both the method and
    // the button so that the broken wiring can be found.
    ASSERT_EQ(capture.warnings().size(), 1u);
    EXPECT_NE(capture.warnings()[0].find("NoSuchMethod"), std::string::npos);
    EXPECT_NE(capture.warnings()[0].find("Broken"), std::string::npos);
}

// --- Joysticks -----------------------------------------------------------------------------------

TEST_F(UiRouting, FixedStickFollowsItsTouchAndReturnsToRestOnRelease) {
    Joystick* stick = MakeStick(world.scene(), canvas, "Fixed JoystickR", {1000, 400, 200, 200}, 1, false);
    Touch(2, {1100, 500}, 0);  // the centre
    EXPECT_EQ(stick->pointerId, 2);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0);
    Touch(2, {1150, 500}, 1);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
    Touch(2, {1100, 300}, 1);  // far above the base: clamped, and up is positive
    EXPECT_FLOAT_EQ(stick->Vertical(), 1);
    EXPECT_NEAR(stick->Horizontal(), 0, 1e-6f);
    EXPECT_EQ(stick->baseCenter(), (Vec2{1100, 500}));
    Touch(2, {1100, 300}, 2);
    EXPECT_EQ(stick->pointerId, -1);
    EXPECT_EQ(stick->rawInput(), (Vec2{0, 0}));
}

// Deflection is measured from where the finger landed and over half of baseSize, not over the
// large touch area: 50 pixels up from (100, 600) with a radius of 100 gives 0.5.
TEST_F(UiRouting, FloatingStickRecentresWhereTheTouchBegins) {
    Joystick* stick = MakeStick(world.scene(), canvas, "Floating JoystickL", {0, 0, 640, 720}, 0, true);
    stick->baseSize = 200;
    Touch(0, {100, 600}, 0);
    EXPECT_EQ(stick->baseCenter(), (Vec2{100, 600}));
    EXPECT_EQ(stick->rawInput(), (Vec2{0, 0}));
    Touch(0, {100, 550}, 1);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.5f);
    // Dragging out of the area keeps the stick.
    Touch(0, {900, 600}, 1);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 1);
    NoTouch();
    EXPECT_EQ(stick->pointerId, -1);
    // At rest the base goes back to the middle of its 640 by 720 area.
    EXPECT_EQ(stick->baseCenter(), (Vec2{320, 360}));
}

// Finger 1 lands 50 pixels left of centre and would turn the value to -0.5 if it took over. The
// stick keeps following finger 0 at 0.5.
TEST_F(UiRouting, SecondFingerCannotTakeAHeldStick) {
    Joystick* stick = MakeStick(world.scene(), canvas, "Stick", {1000, 400, 200, 200}, 1, false);
    input.SetTouches({{0, {1100, 500}, 0}});
    world.Frames(1);
    input.SetTouches({{0, {1150, 500}, 1}, {1, {1050, 500}, 0}});
    world.Frames(1);
    EXPECT_EQ(stick->pointerId, 0);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
}

// Role 0 listens to the move axis and role 1 to the aim axis. Axis values are taken as they are,
// with up already positive. Returning the axes to zero must also bring the sticks back to zero.
TEST_F(UiRouting, AxesDriveTheSticksByRoleAndLetGo) {
    Joystick* move = MakeStick(world.scene(), canvas, "Move", {0, 400, 200, 200}, 0, true);
    Joystick* aim = MakeStick(world.scene(), canvas, "Aim", {1000, 400, 200, 200}, 1, false);
    input.SetMoveAxis({0, 1});
    input.SetAimAxis({-1, 0});
    world.Frames(1);
    EXPECT_EQ(move->rawInput(), (Vec2{0, 1}));
    EXPECT_EQ(aim->rawInput(), (Vec2{-1, 0}));
    input.SetMoveAxis({});
    input.SetAimAxis({});
    world.Frames(1);
    EXPECT_EQ(move->rawInput(), (Vec2{0, 0}));
    EXPECT_EQ(aim->rawInput(), (Vec2{0, 0}));
}

// The axis stays at (0, -1) throughout the touch. The finger wins while it is down, and the axis
// takes over again in the very frame it leaves.
TEST_F(UiRouting, TouchOutranksTheAxesAndRestingAxesLeaveOtherWritersAlone) {
    Joystick* aim = MakeStick(world.scene(), canvas, "Aim", {1000, 400, 200, 200}, 1, false);
    input.SetAimAxis({0, -1});
    Touch(0, {1150, 500}, 0);
    EXPECT_EQ(aim->rawInput(), (Vec2{0.5f, 0}));
    NoTouch();
    EXPECT_EQ(aim->rawInput(), (Vec2{0, -1}));
    // With the axes at rest the system does not fight the autopilot's own settings.
    input.SetAimAxis({});
    // This frame lets the system zero the stick once as the axis comes to rest. After it, a value
    // set from outside must survive, here for three frames.
    world.Frames(1);
    aim->SetInput({0.25f, 0});
    world.Frames(3);
    EXPECT_EQ(aim->rawInput(), (Vec2{0.25f, 0}));
}

// The stick's centre is (100, 500), so x 150 gives 0.5. Once hidden, it lets go although the
// finger is still reported as down, and a later move axis does not reach it either.
TEST_F(UiRouting, HiddenStickLetsGoOfItsTouchAndAxis) {
    Joystick* move = MakeStick(world.scene(), canvas, "Move", {0, 400, 200, 200}, 0, false);
    Touch(0, {150, 500}, 0);
    EXPECT_EQ(move->rawInput(), (Vec2{0.5f, 0}));
    move->gameObject()->SetActive(false);
    Touch(0, {150, 500}, 1);
    EXPECT_EQ(move->pointerId, -1);
    EXPECT_EQ(move->rawInput(), (Vec2{0, 0}));
    NoTouch();
    input.SetMoveAxis({1, 0});
    world.Frames(1);
    EXPECT_EQ(move->rawInput(), (Vec2{0, 0}));
}

// --- The fire tap --------------------------------------------------------------------------------

// Stands in for the player's rule: a touch inside the aiming stick's rectangle fires at the target.
class TapWatcher : public Component {
    SF_COMPONENT(TapWatcher, Component)
public:
    Ref<Joystick> stick;
    int shots = 0;
    // Counts each touch in each frame, so a finger resting on the stick would keep adding shots.
    // Seeing the fire tap here requires it to be in the touch list before components update.
    void Update() override {
        const Input& in = *engine().service<Input>();
        for (const ::Touch& t : in.touches()) {
            if (stick->ScreenRect().Contains(t.position)) ++shots;
        }
    }
};

// A fire tap becomes a made-up touch with its own id, in phase 0, inside the aim stick's
// rectangle. Code that only knows touches can then react to it, while the stick itself must ignore
// it.
TEST_F(UiRouting, FireTapTouchesTheAimStickForOneFrame) {
    MakeStick(world.scene(), canvas, "Move", {0, 400, 200, 200}, 0, true);
    Joystick* aim = MakeStick(world.scene(), canvas, "Fixed JoystickR", {1000, 400, 200, 200}, 1, false);
    TapWatcher* watcher = world.CreateWith<TapWatcher>("Player");
    watcher->stick = aim;
    world.Frames(1);
    EXPECT_EQ(watcher->shots, 0);

    input.SetFireTapped(true);
    world.Frames(1);
    EXPECT_EQ(watcher->shots, 1);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).id, UiSystem::kTapTouchId);
    EXPECT_EQ(input.GetTouch(0).phase, 0);
    EXPECT_TRUE(aim->ScreenRect().Contains(input.GetTouch(0).position));
    // The tap does not grab or deflect the stick.
    EXPECT_EQ(aim->pointerId, -1);
    EXPECT_EQ(aim->rawInput(), (Vec2{0, 0}));

    // With the frame's input cleared, the made-up touch is gone again and the shot count stays at
    // 1.
    input.ClearFrame();
    world.Frames(1);
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(watcher->shots, 1);
}

// The made-up touch is added behind the real ones, so finger 0 keeps index 0 and the count is 2.
TEST_F(UiRouting, FireTapKeepsRealTouchesAndNeedsAVisibleAimStick) {
    Joystick* aim = MakeStick(world.scene(), canvas, "Aim", {1000, 400, 200, 200}, 1, false);
    input.SetTouches({{0, {10, 10}, 0}});
    input.SetFireTapped(true);
    world.Frames(1);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).id, 0);
    input.SetTouches({});
    // With the aim stick hidden there is no rectangle to tap, so no touch is added.
    aim->gameObject()->SetActive(false);
    world.Frames(1);
    EXPECT_EQ(input.touchCount(), 0);
}

// The canvas and log of the fixture belong to the old scene, so new ones are built after the load
// and the old pointers are left alone.
TEST_F(UiRouting, SceneChangeLetsGoAndIgnoresFingersStillDown) {
    Button* b = LoggedButton("Play", {100, 100, 200, 80});
    Touch(0, {150, 120}, 0);
    EXPECT_TRUE(b->held());
    world.engine().LoadSceneNow("Next");
    GameObject* c2 = MakeCanvas(world.scene(), "Canvas");
    PressLog* log2 = world.CreateWith<PressLog>("Log2");
    Button* b2 = MakeButton(world.scene(), c2, "Play2", {100, 100, 200, 80});
    b2->AddAction(log2->gameObject(), "Clicked");
    // The finger went down in the old scene, so in the new one it has no beginning and cannot hold
    // or press Play2, though it lies in the same place. A fresh tap works.
    Touch(0, {150, 120}, 1);
    EXPECT_FALSE(b2->held());
    Touch(0, {150, 120}, 2);
    EXPECT_TRUE(log2->calls.empty());
    Tap({150, 120});
    EXPECT_EQ(log2->calls.size(), 1u);
}

}  // namespace
