// Rebinding keys and controller buttons: a rebound key drives its action through the real SDL device and
// the old key no longer does, conflicts are refused, and the bindings survive in the options.
#include "platform/input/Bindings.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputDevice.h"
#include "platform/input/VirtualPad.h"
#include "support/TestWorld.h"

namespace {

// Queues a key event as SDL would for a real keyboard. Nothing reaches the Input until the device
// is sampled.
void PushKey(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    // Going through the key's name avoids SDL's current keyboard layout, which
    // SDL_GetScancodeFromKey would consult: SDLK_q is named "Q", and that name gives
    // SDL_SCANCODE_Q on any machine.
    e.key.keysym.scancode = SDL_GetScancodeFromName(SDL_GetKeyName(key));  // its place on a US layout
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

int Action(const char* id) {
    return Bindings::Find(id);
}

// The SDL device over the real event queue, reading the engine's bindings.
class BoundInput : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        device = SdlInputDevice::Create(nullptr, "", error);
        ASSERT_NE(device, nullptr) << error;
        // The device gets the engine at each Sample and finds the bindings there, so a Rebind on
        // the fixture's object takes effect at the next sample.
        world.engine().SetService<Bindings>(&bindings);
        // SDL's event queue is shared by the whole process, so events left by an earlier test
        // would otherwise be read by this one.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }
    void Sample() { device->Sample(input, world.engine()); }
    // Only presses: the key stays held until Release, and each of the two takes one sample of its
    // own.
    void Tap(SDL_Keycode key) {
        PushKey(key, true);
        Sample();
    }
    void Release(SDL_Keycode key) {
        PushKey(key, false);
        Sample();
    }

    TestWorld world;
    Bindings bindings;
    std::unique_ptr<SdlInputDevice> device;
    Input input;
};

TEST_F(BoundInput, AReboundKeyDrivesItsActionAndTheOldKeyNoLongerDoes) {
    ASSERT_TRUE(bindings.Rebind(Action("Ability1"), BindDevice::Keyboard, "q"));
    // An action is reported under its default key's name. Pressing q therefore reads as "1" and
    // not as "q", while pressedKeys keeps the name of the key really pressed, which a screen for
    // rebinding needs.
    Tap(SDLK_q);
    EXPECT_TRUE(input.GetKeyDown("1")) << "q now uses the first ability";
    EXPECT_FALSE(input.GetKeyDown("q"));
    EXPECT_EQ(input.pressedKeys(), std::vector<std::string>{"q"});
    Release(SDLK_q);
    EXPECT_FALSE(input.GetKey("1"));
    Tap(SDLK_1);
    EXPECT_FALSE(input.GetKeyDown("1")) << "the old key is free";
    EXPECT_TRUE(input.keysDown().empty());
    EXPECT_EQ(input.pressedKeys(), std::vector<std::string>{"1"}) << "yet seen as pressed, to bind it again";
    Release(SDLK_1);

    // Moving: the move axis follows the new key, not the old one.
    ASSERT_TRUE(bindings.Rebind(Action("MoveUp"), BindDevice::Keyboard, "i"));
    Tap(SDLK_w);
    EXPECT_EQ(input.moveAxis(), (Vec2{0, 0}));
    Release(SDLK_w);
    Tap(SDLK_i);
    // Up is positive y on the move axis.
    EXPECT_EQ(input.moveAxis(), (Vec2{0, 1}));
    Release(SDLK_i);

    // Fire at the target: the tap comes from the new key.
    ASSERT_TRUE(bindings.Rebind(Action("Fire"), BindDevice::Keyboard, "left ctrl"));
    Tap(SDLK_SPACE);
    EXPECT_FALSE(input.fireTapped());
    Release(SDLK_SPACE);
    Tap(SDLK_LCTRL);
    EXPECT_TRUE(input.fireTapped());
    // Left Ctrl is reported as "space", the default key of Fire, so code that asks for "space"
    // works with the new key too.
    EXPECT_TRUE(input.GetKey("space"));
    Release(SDLK_LCTRL);

    // Keys no action uses pass through untouched (the window's F12, the end screen's Return).
    Tap(SDLK_F12);
    EXPECT_TRUE(input.GetKeyDown("f12"));
}

TEST_F(BoundInput, AReboundControllerButtonDrivesItsActionAndTheOldButtonNoLongerDoes) {
    VirtualPad pad(true);
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    // One sample before any button is pressed lets the device take up the pad, which was attached
    // after SetUp emptied the queue.
    Sample();
    ASSERT_TRUE(bindings.Rebind(Action("Ability2"), BindDevice::Pad, "back"));
    pad.Button(SDL_CONTROLLER_BUTTON_BACK, true);
    Sample();
    EXPECT_TRUE(input.GetKeyDown("2"));
    EXPECT_EQ(input.pressedButtons(), std::vector<std::string>{"back"});
    pad.Button(SDL_CONTROLLER_BUTTON_BACK, false);
    pad.Button(SDL_CONTROLLER_BUTTON_Y, true);
    // The release of Back and the press of Y arrive in the same sample, so "2" can only be held
    // here if Y still drove the second ability.
    Sample();
    EXPECT_FALSE(input.GetKey("2")) << "Y is free now";
    EXPECT_EQ(input.pressedButtons(), std::vector<std::string>{"y"});
    pad.Button(SDL_CONTROLLER_BUTTON_Y, false);

    // This succeeds only because Ability2 gave up Y above; a button that another action holds is
    // refused. The new button replaces all of Fire's defaults, so A stops firing.
    ASSERT_TRUE(bindings.Rebind(Action("Fire"), BindDevice::Pad, "y"));
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    Sample();
    EXPECT_FALSE(input.fireTapped()) << "A no longer fires";
    pad.Button(SDL_CONTROLLER_BUTTON_Y, true);
    // A is still held here, so the tap can only come from Y.
    Sample();
    EXPECT_TRUE(input.fireTapped());

    ASSERT_TRUE(bindings.Rebind(Action("Pause"), BindDevice::Pad, "lefttrigger"));
    // A trigger is an analog axis in SDL, but it is bound by name like a button; pulled fully, it
    // counts as pressed and reads as "escape", the key name of Pause.
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1);
    Sample();
    EXPECT_TRUE(input.GetKeyDown("escape"));
}

TEST(Bindings, ConflictsAndKeptKeysAreRefusedWithAReasonAndChangeNothing) {
    struct Case {
        const char* action;
        BindDevice device;
        const char* name;
        const char* takenBy;  // "" for a kept key
        const char* reasonPart;
    };
    const Case cases[] = {
        {"Ability1", BindDevice::Keyboard, "space", "Fire", "Space is already bound to Fire at the target"},
        {"MoveUp", BindDevice::Keyboard, "d", "MoveRight", "D is already bound to Move right"},
        {"Pause", BindDevice::Keyboard, "f11", "", "F11 is kept"},
        {"Fire", BindDevice::Keyboard, "return", "", "Return is kept"},
        {"Ability3", BindDevice::Pad, "start", "Pause", "Start is already bound to Pause"},
        {"Ability3", BindDevice::Pad, "rightshoulder", "Fire", "RB is already bound"},
        {"Fire", BindDevice::Pad, "dpup", "", "dpup is kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh defaults, so the bindings named as taken are the default
        // ones.
        Bindings b;
        const int index = Bindings::Find(c.action);
        // Plain auto makes a copy, so the comparison after Rebind is with the list as it was, even
        // if Bound returns a reference.
        const auto before = b.Bound(index, c.device);
        Bindings::Refusal why;
        EXPECT_FALSE(b.Rebind(index, c.device, c.name, &why));
        // takenBy is the index of the action that holds the name, or -1 when the name is kept and
        // no action holds it.
        EXPECT_EQ(why.takenBy, c.takenBy[0] ? Bindings::Find(c.takenBy) : -1);
        EXPECT_NE(why.reason.find(c.reasonPart), std::string::npos) << why.reason;
        EXPECT_EQ(b.Bound(index, c.device), before);
        if (c.takenBy[0]) {
            // A refusal must not take the name from its present owner either.
            EXPECT_EQ(b.ActionOf(c.device, c.name), Bindings::Find(c.takenBy));
        }
    }
    Bindings b;
    EXPECT_TRUE(b.Rebind(Bindings::Find("Fire"), BindDevice::Keyboard, "space"))
        << "an action's own key again";
    // An index that is no action is refused as well; the reason argument may be left out.
    EXPECT_FALSE(b.Rebind(-1, BindDevice::Keyboard, "q"));
    EXPECT_FALSE(b.Rebind(Bindings::Find("Fire"), BindDevice::Keyboard, ""));
}

TEST(Bindings, RebindingsSurviveInTheOptionsAndDefaultsComeBack) {
    SettingsStore store;
    {
        Bindings b;
        ASSERT_TRUE(b.Rebind(Bindings::Find("Ability6"), BindDevice::Keyboard, "e"));
        // The order of these three steps matters: the right trigger belongs to Ability6 by
        // default, so Fire is refused it until Ability6 has moved to Back.
        ASSERT_TRUE(b.Rebind(Bindings::Find("Fire"), BindDevice::Pad, "righttrigger") ==
                    false);  // Ability6 has it
        ASSERT_TRUE(b.Rebind(Bindings::Find("Ability6"), BindDevice::Pad, "back"));
        ASSERT_TRUE(b.Rebind(Bindings::Find("Fire"), BindDevice::Pad, "righttrigger"));
        b.Save(store);
    }
    // The first Bindings is gone by now, so whatever this one holds besides the defaults came
    // through the store.
    Bindings loaded;
    loaded.Load(store);
    EXPECT_EQ(loaded.Bound(Bindings::Find("Ability6"), BindDevice::Keyboard), std::vector<std::string>{"e"});
    EXPECT_EQ(loaded.Bound(Bindings::Find("Ability6"), BindDevice::Pad), std::vector<std::string>{"back"});
    EXPECT_EQ(loaded.Bound(Bindings::Find("Fire"), BindDevice::Pad),
              std::vector<std::string>{"righttrigger"});
    EXPECT_EQ(loaded.Translate(BindDevice::Keyboard, "6"), "") << "the old key stays free after a restart";

    loaded.RestoreDefaults();
    // Saving the defaults has to undo the stored rebindings too, or the next load would bring them
    // back.
    loaded.Save(store);
    Bindings again;
    again.Load(store);
    // Fire has three buttons by default, and all of them return although the rebinding had left it
    // with one.
    EXPECT_EQ(again.Bound(Bindings::Find("Fire"), BindDevice::Pad),
              (std::vector<std::string>{"a", "rightshoulder", "rightstick"}));
    EXPECT_EQ(again.Translate(BindDevice::Keyboard, "6"), "6");
    // A key that no action uses translates to itself, which shows that Ability6 has let go of e.
    EXPECT_EQ(again.Translate(BindDevice::Keyboard, "e"), "e");
}

TEST(Bindings, ADamagedFileThatGivesTwoActionsOneKeyFallsBackToTheDefaults) {
    SettingsStore store;
    store.SetInt("key.Ability1", SDLK_w);    // w still moves up
    store.SetInt("key.Ability2", 99999999);  // no such key
    // Capturing must start before Load, which writes the warning to stderr.
    testing::internal::CaptureStderr();
    Bindings b;
    b.Load(store);
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find("clash"), std::string::npos) << warning;
    // Ability1 asked for w, which MoveUp holds by default. Both end on their defaults, 1 and w, so
    // no key drives two actions; the unknown code of Ability2 likewise leaves it on 2.
    EXPECT_EQ(b.Bound(Bindings::Find("Ability1"), BindDevice::Keyboard), std::vector<std::string>{"1"});
    EXPECT_EQ(b.Bound(Bindings::Find("MoveUp"), BindDevice::Keyboard), std::vector<std::string>{"w"});
    EXPECT_EQ(b.Bound(Bindings::Find("Ability2"), BindDevice::Keyboard), std::vector<std::string>{"2"});
}

// The README must contain the generated table character for character, so a change to a default
// binding, or to how the table is laid out, needs the same change there. On failure the message
// prints the text to paste.
TEST(Bindings, TheReadmeControlsTableIsTheDefaultBindings) {
    std::ifstream in(std::string(SF_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(in) << "cannot read README.md";
    std::stringstream text;
    text << in.rdbuf();
    const std::string table = Bindings::DefaultControlsTable();
    EXPECT_NE(text.str().find(table), std::string::npos)
        << "README.md's controls table differs from the default bindings; it should read:\n"
        << table;
}

}  // namespace
