/*
 * Feeds hand-made SDL events through the real SDL event queue and checks what the SDL input device
 * makes of them. The first fixture samples the device straight into an Input, so each test reads
 * as events pushed, one sample taken, then the state of that frame. The second fixture installs
 * the same device inside an engine's input system and runs whole frames, so the events travel on
 * to sticks and buttons. Both fixtures empty the event queue around each test, because SDL keeps
 * one queue for the whole process.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/input/InputSystem.h"
#include "platform/input/SdlInputDevice.h"
#include "platform/input/VirtualPad.h"
#include "platform/ui/UiTestScene.h"
#include "support/TestWorld.h"

namespace {

// Fills in both the key symbol and the scancode, so the event looks complete whichever of the two
// a reader goes by. SDL copies the event on push, so the local variable may go out of scope at
// once.
void PushKey(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromName(SDL_GetKeyName(key));  // its place on a US layout
    e.key.repeat = repeat ? 1 : 0;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

// A which of 0 stands for an ordinary mouse. Passing SDL_TOUCH_MOUSEID instead marks the event as
// SDL's own mouse copy of a finger, which the device has to tell apart from a real click.
void PushMouseButton(bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// The relative motion defaults to one pixel so that a plain call counts as a real move. Passing 0
// for both xrel and yrel gives an event that reports a position without any movement.
void PushMouseMotion(int x, int y, int xrel = 1, int yrel = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = xrel;
    e.motion.yrel = yrel;
    SDL_PushEvent(&e);
}

// Finger positions are fractions of the window, not pixels: 0.25 across a width of 1280 is x =
// 320. Every finger shares one touch device, so only the finger id tells them apart.
void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

// Window events share one SDL type; the value passed here is the subtype, such as focus lost or
// pointer left.
void PushWindow(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

// An SDL device over the real event queue, without a window: window points are reference pixels.
class SdlInput : public ::testing::Test {
protected:
    // The flush comes after the device is created, so that anything queued while it started up, or
    // left by earlier code, is not read as part of the first frame. A failed ASSERT here keeps the
    // test body from running with a null device.
    void SetUp() override {
        std::string error;
        device = SdlInputDevice::Create(nullptr, "", error);
        ASSERT_NE(device, nullptr) << error;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // Events pushed but never sampled would otherwise still be queued when the next test begins.
    void TearDown() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }
    // One call stands for one frame. Everything pushed since the previous call lands in the same
    // frame, and states that last a single frame, such as GetKeyDown and fireTapped, are renewed
    // by the next call.
    void Sample() { device->Sample(input, world.engine()); }

    // Members are destroyed in reverse order, so the device goes before the world whose engine it
    // is sampled with.
    TestWorld world;
    std::unique_ptr<SdlInputDevice> device;
    Input input;
};

// Movement and aim come from separate key groups and must not leak into each other. W and D
// together give (1, 1), scaled to length one: about 0.707 on each axis, so walking diagonally is
// no faster than walking straight.
TEST_F(SdlInput, WasdMovesArrowsAimAndDiagonalsHaveLengthOne) {
    PushKey(SDLK_w, true);
    Sample();
    EXPECT_EQ(input.moveAxis(), (Vec2{0, 1}));
    EXPECT_TRUE(input.GetKey("w"));
    EXPECT_TRUE(input.GetKeyDown("w"));
    PushKey(SDLK_d, true);
    PushKey(SDLK_LEFT, true);
    Sample();
    EXPECT_NEAR(input.moveAxis().x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(input.moveAxis().y, std::sqrt(0.5f), 1e-5f);
    EXPECT_EQ(input.aimAxis(), (Vec2{-1, 0}));
    EXPECT_FALSE(input.GetKeyDown("w"));  // down lasts one frame
    EXPECT_TRUE(input.GetKey("w"));
    PushKey(SDLK_w, false);
    PushKey(SDLK_d, false);
    PushKey(SDLK_LEFT, false);
    PushKey(SDLK_DOWN, true);
    Sample();
    EXPECT_EQ(input.moveAxis(), (Vec2{0, 0}));
    EXPECT_EQ(input.aimAxis(), (Vec2{0, -1}));
    EXPECT_FALSE(input.GetKey("w"));
}

// A held key makes the system send further key-down events with the repeat flag set. They must
// leave the key held without counting as a new press, or holding space would tap again and again.
TEST_F(SdlInput, SpaceIsAFireTapForOneFrameAndRepeatsAreNotNewPresses) {
    PushKey(SDLK_SPACE, true);
    Sample();
    EXPECT_TRUE(input.fireTapped());
    EXPECT_TRUE(input.GetKey("space"));
    PushKey(SDLK_SPACE, true, true);  // the key repeating while held
    Sample();
    EXPECT_FALSE(input.fireTapped());
    EXPECT_FALSE(input.GetKeyDown("space"));
    EXPECT_TRUE(input.GetKey("space"));
}

// Held and tapped are separate answers: the tap is true only in the frame of the press, while the
// hold lasts until the release or the loss of focus.
TEST_F(SdlInput, TheFireControlIsHeldFromItsPressToItsRelease) {
    PushKey(SDLK_SPACE, true);
    Sample();
    EXPECT_TRUE(input.fireHeld());
    for (int i = 0; i < 5; ++i) {
        PushKey(SDLK_SPACE, true, true);  // repeats while held
        Sample();
        EXPECT_TRUE(input.fireHeld());
        EXPECT_FALSE(input.fireTapped());
    }
    PushKey(SDLK_w, true);
    PushKey(SDLK_w, false);
    Sample();
    EXPECT_TRUE(input.fireHeld()) << "other keys leave it held";
    PushKey(SDLK_SPACE, false);
    Sample();
    EXPECT_FALSE(input.fireHeld());
    PushKey(SDLK_SPACE, true);
    // The press and the loss of focus fall in the same frame. The later event wins, so fire is not
    // held even though no key-up ever arrives.
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    Sample();
    EXPECT_FALSE(input.fireHeld()) << "losing the focus lets go";
}

// The mouse is in use after it moves or presses, until a key that aims or fires, or a finger, takes over.
TEST_F(SdlInput, TheMouseAimsAfterItMovesUntilAnotherWayOfAimingIsUsed) {
    // The rows run in order on one device, so each starts from the state the row before it left.
    // The push is a function so that its events are queued only when its row is reached.
    struct Step {
        const char* what;
        std::function<void()> push;
        bool aiming;
    };
    // No key is released along the way, so the left arrow is still down when the mouse press
    // brings aiming back. What counts is the latest aiming event, not which keys are held.
    const Step steps[] = {
        {"nothing yet", [] {}, false},
        {"a still motion event (a window under a resting pointer)", [] { PushMouseMotion(300, 200, 0, 0); },
         false},
        {"the mouse moves", [] { PushMouseMotion(310, 205, 10, 5); }, true},
        {"walking keeps it", [] { PushKey(SDLK_w, true); }, true},
        {"an ability key keeps it", [] { PushKey(SDLK_2, true); }, true},
        {"an aim key takes over", [] { PushKey(SDLK_LEFT, true); }, false},
        {"a press brings it back", [] { PushMouseButton(true, 400, 300); }, true},
        {"the fire key takes over", [] { PushKey(SDLK_SPACE, true); }, false},
        {"moving again", [] { PushMouseMotion(420, 310, 20, 10); }, true},
        {"a finger takes over", [] { PushFinger(SDL_FINGERDOWN, 1, 0.5f, 0.5f); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.push();
        // A frame is sampled for each row, so the result reflects that row's event alone on top of
        // the earlier state.
        Sample();
        EXPECT_EQ(input.mouse().aiming, step.aiming);
    }
}

// A touchId of -1 means the mouse has no touch of its own. While the button is down it carries the
// id of the touch the press made, which lets a reader of the touches recognise the mouse among
// them.
TEST_F(SdlInput, TheMouseReportsWhereItIsAndTheTouchItsButtonMakes) {
    PushMouseMotion(300, 200);
    Sample();
    EXPECT_TRUE(input.mouse().inWindow);
    EXPECT_EQ(input.mouse().position, (Vec2{300, 200}));
    EXPECT_FALSE(input.mouse().held);
    EXPECT_EQ(input.mouse().touchId, -1);
    PushMouseButton(true, 320, 210);
    Sample();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_TRUE(input.mouse().held);
    EXPECT_EQ(input.mouse().touchId, input.GetTouch(0).id);
    // The button event carries its own position, so the pointer moves to (320, 210) without a
    // motion event in between.
    EXPECT_EQ(input.mouse().position, (Vec2{320, 210}));
    PushMouseButton(false, 330, 215);
    Sample();
    EXPECT_FALSE(input.mouse().held);
    EXPECT_EQ(input.mouse().touchId, -1);
    PushWindow(SDL_WINDOWEVENT_LEAVE);
    Sample();
    EXPECT_FALSE(input.mouse().inWindow);
}

// The comparison is between whole lists, so it fixes the order too: keys appear in the order they
// were pressed. A lookup with a capital letter still finds the key.
TEST_F(SdlInput, KeyNamesAreSdlNamesInLowerCase) {
    PushKey(SDLK_ESCAPE, true);
    PushKey(SDLK_1, true);
    PushKey(SDLK_F12, true);
    Sample();
    EXPECT_EQ(input.keysDown(), (std::vector<std::string>{"escape", "1", "f12"}));
    EXPECT_TRUE(input.GetKeyDown("Escape"));
}

// The phases checked here are 0 for a touch that begins, 1 for one that goes on, moving or still,
// and 2 for one that ends. The ended touch is reported for exactly one frame, at the release
// position, and is gone in the next.
TEST_F(SdlInput, MouseIsOneTouchThatBeginsMovesAndEnds) {
    PushMouseMotion(5, 5);  // hovering is not a touch
    Sample();
    EXPECT_EQ(input.touchCount(), 0);
    PushMouseButton(true, 100, 200);
    Sample();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, 0);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{100, 200}));
    PushMouseMotion(120, 210);
    Sample();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, 1);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{120, 210}));
    Sample();
    EXPECT_EQ(input.GetTouch(0).phase, 1);  // held still
    PushMouseButton(false, 125, 215);
    Sample();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, 2);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{125, 215}));
    Sample();
    EXPECT_EQ(input.touchCount(), 0);
}

// Press and release arrive in one batch, yet a touch has one phase per frame. The end is held back
// to the following sample, so a reader that only looks once per frame sees both the beginning and
// the end.
TEST_F(SdlInput, QuickClickWithinOneFrameStillBeginsThenEnds) {
    PushMouseButton(true, 10, 10);
    PushMouseButton(false, 10, 10);
    Sample();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, 0);
    Sample();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, 2);
    Sample();
    EXPECT_EQ(input.touchCount(), 0);
}

// Fractions become reference pixels on a 1280 by 720 screen: (0.25, 0.5) gives (320, 360) and
// (0.75, 0.5) gives (960, 360). Touch ids are small numbers given out from 0, not SDL's finger ids
// 11 and 12. Had the mouse copy been taken as well, the count would be three.
TEST_F(SdlInput, FingersAreTouchesWithStableIdsAndTheirMouseEchoIsIgnored) {
    PushFinger(SDL_FINGERDOWN, 11, 0.25f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 12, 0.75f, 0.5f);
    PushMouseButton(true, 320, 360, SDL_TOUCH_MOUSEID);  // SDL's mouse copy of the first finger
    Sample();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).id, 0);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{320, 360}));
    EXPECT_EQ(input.GetTouch(1).id, 1);
    EXPECT_EQ(input.GetTouch(1).position, (Vec2{960, 360}));
    // The lifted finger still counts in this frame, as an ended touch, so its id 0 is not free
    // until the next sample.
    PushFinger(SDL_FINGERUP, 11, 0.25f, 0.5f);
    PushFinger(SDL_FINGERMOTION, 12, 0.5f, 0.25f);
    Sample();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, 2);
    EXPECT_EQ(input.GetTouch(1).id, 1);
    EXPECT_EQ(input.GetTouch(1).position, (Vec2{640, 180}));
    // A new finger takes the smallest free id once the old one is gone.
    PushFinger(SDL_FINGERDOWN, 13, 0.1f, 0.1f);
    Sample();
    ASSERT_EQ(input.touchCount(), 2);
    // Position in the list and id are different things: the finger that stayed down keeps id 1 but
    // is now first in the list, and the new one comes second with id 0.
    EXPECT_EQ(input.GetTouch(1).id, 0);
    EXPECT_EQ(input.GetTouch(1).phase, 0);
}

// No key-up or button-up is sent after the focus goes, so the device has to let go by itself: the
// key is dropped and the mouse's touch ends properly with phase 2. The loss is reported for one
// frame, while hasFocus stays false until the focus returns.
TEST_F(SdlInput, FocusLossIsReportedOnceAndLetsGoOfEverything) {
    PushKey(SDLK_w, true);
    PushMouseButton(true, 50, 50);
    Sample();
    EXPECT_TRUE(input.hasFocus());
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    Sample();
    EXPECT_TRUE(input.focusLost());
    EXPECT_FALSE(input.hasFocus());
    EXPECT_FALSE(input.GetKey("w"));
    EXPECT_EQ(input.moveAxis(), (Vec2{0, 0}));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, 2);
    Sample();
    EXPECT_FALSE(input.focusLost());
    EXPECT_FALSE(input.hasFocus());
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    Sample();
    EXPECT_TRUE(input.hasFocus());
    EXPECT_FALSE(input.focusLost());
}

TEST_F(SdlInput, QuitEventAsksTheEngineToQuitAndListenersSeeEveryEvent) {
    int seen = 0;
    device->AddEventListener([&](const SDL_Event& e) {
        // Only the two types pushed below are counted, so other events that SDL may queue by
        // itself cannot upset the number.
        if (e.type == SDL_QUIT || e.type == SDL_KEYDOWN) ++seen;
    });
    PushKey(SDLK_a, true);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Sample();
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(world.engine().quitRequested());
}

// --- Game controllers through SDL's virtual joysticks ------------------------------------------------

// Each fire button held keeps fire held until the last is let go; a pad unplugged lets go of its own.
TEST_F(SdlInput, APadsFireButtonsHoldFireAndTheMouseGivesWayToThePad) {
    // The pad is plugged in after the device exists. The sample that follows lets the device take
    // it up before any button is pressed.
    VirtualPad pad(true);
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    Sample();
    PushMouseMotion(300, 200, 5, 5);
    Sample();
    ASSERT_TRUE(input.mouse().aiming);
    struct Step {
        const char* what;
        int button;
        bool down;
        bool held;
    };
    // The rows build on each other. Letting go of A while the shoulder is down must not end the
    // hold, so the buttons have to be tracked one by one.
    const Step steps[] = {
        {"A down", SDL_CONTROLLER_BUTTON_A, true, true},
        {"right shoulder down too", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true, true},
        {"A up, the shoulder still held", SDL_CONTROLLER_BUTTON_A, false, true},
        {"the shoulder up", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false, false},
        {"an ability button is no fire", SDL_CONTROLLER_BUTTON_X, true, false},
        {"A down again", SDL_CONTROLLER_BUTTON_A, true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        pad.Button(s.button, s.down);
        Sample();
        EXPECT_EQ(input.fireHeld(), s.held);
        // The first row already takes aiming away from the mouse; the later rows check that
        // nothing gives it back.
        EXPECT_FALSE(input.mouse().aiming) << "a pad button takes over from the mouse";
    }
    // A is still down from the last row, and no button-up is pushed for it. The hold has to end
    // because the pad is gone.
    pad.Detach();
    Sample();
    EXPECT_FALSE(input.fireHeld()) << "an unplugged pad holds nothing";
}

TEST_F(SdlInput, ControllerIsHotPluggedAndDrivesAxesFireAndKeys) {
    VirtualPad pad(true);
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    Sample();
    EXPECT_EQ(device->controllerCount(), 1);
    EXPECT_EQ(device->joystickCount(), 0);

    // A small push such as 0.2 must give exactly zero, so a stick that does not rest quite in the
    // middle never makes the player drift.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.2f);  // inside the dead zone
    Sample();
    EXPECT_EQ(input.moveAxis(), (Vec2{0, 0}));
    // The left stick is centred sideways again first, so that the next check sees a purely
    // vertical move. SDL counts stick y downwards, so -1 on the pad becomes +1 on the move axis.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 1);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -1);  // stick pushed away: up
    Sample();
    EXPECT_NEAR(input.aimAxis().x, 1, 1e-3f);
    EXPECT_NEAR(input.aimAxis().y, 0, 1e-3f);
    EXPECT_NEAR(input.moveAxis().y, 1, 1e-3f);

    // Pressing the right stick fires, Start acts as the escape key and X as key 1, so whatever
    // listens for those keys needs no code of its own for pads.
    pad.Button(SDL_CONTROLLER_BUTTON_RIGHTSTICK, true);
    pad.Button(SDL_CONTROLLER_BUTTON_START, true);
    pad.Button(SDL_CONTROLLER_BUTTON_X, true);
    Sample();
    EXPECT_TRUE(input.fireTapped());
    EXPECT_TRUE(input.GetKeyDown("escape"));
    EXPECT_TRUE(input.GetKeyDown("1"));
    Sample();
    EXPECT_FALSE(input.fireTapped());
    EXPECT_TRUE(input.GetKey("1"));
    pad.Button(SDL_CONTROLLER_BUTTON_X, false);
    // The trigger is an axis in SDL, yet it has to come out as a key press with a single down
    // frame, like a button.
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
    Sample();
    EXPECT_FALSE(input.GetKey("1"));
    EXPECT_TRUE(input.GetKeyDown("6"));

    // The right stick is still pushed fully over when the pad goes, so the aim must be cleared by
    // the unplugging itself.
    pad.Detach();
    Sample();
    EXPECT_EQ(device->controllerCount(), 0);
    EXPECT_EQ(input.aimAxis(), (Vec2{0, 0}));
}

// Without a controller mapping the device goes by raw numbers: axis 2 aims sideways, the hat
// moves, button 0 fires, and button 3 comes out as the key named 3.
TEST_F(SdlInput, PlainJoystickIsTheFallback) {
    VirtualPad stick(false);
    ASSERT_TRUE(stick.ok()) << SDL_GetError();
    Sample();
    ASSERT_EQ(device->joystickCount(), 1);
    EXPECT_EQ(device->controllerCount(), 0);
    stick.Axis(2, -1);
    stick.Hat(SDL_HAT_RIGHT);
    stick.Button(0, true);
    stick.Button(3, true);
    Sample();
    EXPECT_NEAR(input.aimAxis().x, -1, 1e-3f);
    EXPECT_EQ(input.moveAxis(), (Vec2{1, 0}));
    EXPECT_TRUE(input.fireTapped());
    EXPECT_TRUE(input.GetKeyDown("3"));
}

TEST(SdlInputControllerDb, MappingsFileIsLoadedWhenPresent) {
    // The process id in the folder name keeps test runs going on at the same time out of each
    // other's files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("squarefall_pad_db_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "gamecontrollerdb.txt";
    const char* guid = "03000000aabb0000ccdd000000000000";
    {
        // The stream lives in its own block so that it is closed, and its text written out, before
        // the device reads the file.
        std::ofstream out(file);
        out << "# test mapping\n"
            << guid
            << ",Squarefall Test "
               "Pad,a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,rightx:a2,righty:a3,platform:Linux,\n";
    }
    std::string error;
    auto device = SdlInputDevice::Create(nullptr, file.string(), error);
    ASSERT_NE(device, nullptr) << error;
    // SDL hands back a string it allocated, which the caller must release with SDL_free, or null
    // when it knows no mapping for that id.
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Squarefall Test Pad"), std::string::npos);
    SDL_free(mapping);
    std::filesystem::remove_all(dir);
}

// A bad mappings file must not cost the player all input: the device is still created, and exactly
// one warning names the file.
TEST(SdlInputControllerDb, UnreadableFileIsNamedInAWarning) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("squarefall_pad_dir_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "gamecontrollerdb.txt");  // a folder where the file should be
    LogCapture capture;
    std::string error;
    auto device = SdlInputDevice::Create(nullptr, (dir / "gamecontrollerdb.txt").string(), error);
    ASSERT_NE(device, nullptr) << error;
    ASSERT_EQ(capture.warnings().size(), 1u);
    EXPECT_NE(capture.warnings()[0].find("gamecontrollerdb.txt"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// --- The whole chain: SDL events through Input to the UI -----------------------------------------

class SdlToUi : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto dev = SdlInputDevice::Create(nullptr, "", error);
        ASSERT_NE(dev, nullptr) << error;
        // The engine owns the input system, which in turn takes over the device. The pointer kept
        // here is only for looking at it.
        system = world.engine().AddSystem(std::make_unique<InputSystem>(world.engine(), std::move(dev)));
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        canvas = uitest::MakeCanvas(world.scene(), "Canvas");
        move = uitest::MakeStick(world.scene(), canvas, "Floating JoystickL", {0, 200, 500, 520}, 0, true);
        aim = uitest::MakeStick(world.scene(), canvas, "Fixed JoystickR", {1000, 420, 200, 200}, 1, false);
        // With snapping on, each axis of the aim stick goes to a full step, which the diagonal
        // check further down relies on.
        aim->snapX = aim->snapY = true;
        log = world.CreateWith<uitest::PressLog>("Log");
    }
    void TearDown() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }
    const Input& input() { return system->input(); }

    TestWorld world;
    InputSystem* system = nullptr;
    GameObject* canvas = nullptr;
    Joystick* move = nullptr;
    Joystick* aim = nullptr;
    uitest::PressLog* log = nullptr;
};

// Up and right arrows together would give about 0.707 on each axis, but the snapping aim stick
// reports 1 on both. The space key then makes a touch of its own inside that stick, for one frame
// only, although the key is never released.
TEST_F(SdlToUi, KeysDriveTheSticksAndSpaceTapsInsideTheAimStick) {
    ASSERT_NE(system->sdl(), nullptr);
    PushKey(SDLK_a, true);
    PushKey(SDLK_UP, true);
    PushKey(SDLK_RIGHT, true);
    world.Frames(1);
    EXPECT_FLOAT_EQ(move->Horizontal(), -1);
    EXPECT_FLOAT_EQ(move->Vertical(), 0);
    EXPECT_FLOAT_EQ(aim->Horizontal(), 1);  // snapped diagonal
    EXPECT_FLOAT_EQ(aim->Vertical(), 1);
    PushKey(SDLK_UP, false);
    PushKey(SDLK_RIGHT, false);
    PushKey(SDLK_SPACE, true);
    world.Frames(1);
    EXPECT_EQ(aim->Horizontal(), 0);
    EXPECT_EQ(aim->Vertical(), 0);
    EXPECT_TRUE(input().fireTapped());
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_TRUE(aim->ScreenRect().Contains(input().GetTouch(0).position));
    world.Frames(1);
    EXPECT_EQ(input().touchCount(), 0);
    EXPECT_FALSE(input().fireTapped());
}

// Three presses give three log entries in order: key 1, Escape, then the click. Escape is still
// down when the mouse clicks the same button, and that does not swallow the click.
TEST_F(SdlToUi, NumberKeysAndEscapePressTheirButtonsAndTheMouseClicksThem) {
    Button* roll = uitest::MakeButton(world.scene(), canvas, "RollButton", {600, 600, 80, 80});
    roll->hotkey = "1";
    roll->AddAction(log->gameObject(), "Text", "roll");
    Button* pause = uitest::MakeButton(world.scene(), canvas, "PauseButton", {1180, 20, 80, 80});
    pause->hotkey = "Escape";
    pause->AddAction(log->gameObject(), "Text", "pause");
    PushKey(SDLK_1, true);
    world.Frames(1);
    EXPECT_TRUE(roll->held());
    PushKey(SDLK_1, false);
    PushKey(SDLK_ESCAPE, true);
    world.Frames(1);
    EXPECT_FALSE(roll->held());
    // The point (1200, 50) lies inside the pause button, which covers 1180 to 1260 across and 20
    // to 100 down.
    PushMouseButton(true, 1200, 50);
    world.Frames(1);
    EXPECT_TRUE(pause->held());
    PushMouseButton(false, 1200, 50);
    world.Frames(1);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Text roll", "Text pause", "Text pause"}));
}

// The mouse aims the weapon by itself: dragged over a stick it leaves the stick alone, while a finger there
// takes it.
TEST_F(SdlToUi, AMouseDragOverAStickLeavesItAndAFingerTakesIt) {
    move->baseSize = 200;
    PushMouseButton(true, 200, 500);
    world.Frames(1);
    // A pointerId of -1 means that no touch holds the stick.
    EXPECT_EQ(move->pointerId, -1);
    EXPECT_TRUE(input().mouse().held);
    PushMouseMotion(250, 500);
    world.Frames(1);
    EXPECT_EQ(move->Horizontal(), 0);
    EXPECT_EQ(input().mouse().position, (Vec2{250, 500}));
    PushMouseButton(false, 250, 500);
    world.Frames(1);
    // Dividing by 1280 and 720 turns the reference point (200, 500) into the window fractions a
    // finger event carries. It is where the mouse pressed before, so only the kind of pointer
    // differs.
    PushFinger(SDL_FINGERDOWN, 1, 200.0f / 1280, 500.0f / 720);
    world.Frames(1);
    EXPECT_NEAR(move->baseCenter().x, 200, 0.01f);
    EXPECT_NEAR(move->baseCenter().y, 500, 0.01f);
    EXPECT_GE(move->pointerId, 0);
}

}  // namespace
