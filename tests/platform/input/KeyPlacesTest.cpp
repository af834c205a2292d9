// Keys are bound by their place on the keyboard: bindings kept by key code in older options files carry
// over, stored codes that are no key or button are refused by name, controllers are named by their
// maker's style, and Return with Alt is the fullscreen chord alone.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/input/Bindings.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputDevice.h"
#include "support/TestWorld.h"

namespace {

using Names = std::vector<std::string>;

struct OldBinding {
    const char* action;
    int32_t keyCode;
    Names place;
};

TEST(KeyPlaces, BindingsKeptByKeyCodeCarryOverToTheirPlaces) {
    const OldBinding cases[] = {
        {"Ability1", SDLK_q, {"q"}},
        {"Fire", SDLK_RETURN, {"space"}},  // Return is kept for the window: the default stays
        {"Pause", SDLK_BACKSPACE, {"backspace"}},
        {"AimUp", SDLK_KP_8, {"keypad 8"}},
        {"MoveLeft", SDLK_h, {"h"}},
        {"Ability6", -1, {"6"}},  // marked as back on its default
    };
    for (const OldBinding& c : cases) {
        SCOPED_TRACE(c.action);
        SettingsStore store;
        store.SetInt(std::string("key.") + c.action, c.keyCode);
        Bindings b;
        LogCapture log;
        b.Load(store);
        EXPECT_EQ(b.Bound(Bindings::Find(c.action), BindDevice::Keyboard), c.place);
        EXPECT_TRUE(log.warnings().empty()) << log.warnings().front();
    }
}

TEST(KeyPlaces, ACarriedOverBindingIsSavedByPlaceAndTheOldEntryStays) {
    SettingsStore store;
    store.SetInt("key.Ability1", SDLK_q);
    Bindings b;
    b.Load(store);
    b.Save(store);
    EXPECT_EQ(store.GetInt("scan.Ability1"), SDL_SCANCODE_Q);
    EXPECT_EQ(store.GetInt("key.Ability1"), SDLK_q) << "an older version still reads its own entry";

    // Back on its default, the old entry must not come back at the next start.
    b.RestoreDefaults();
    b.Save(store);
    Bindings again;
    again.Load(store);
    EXPECT_EQ(again.Bound(Bindings::Find("Ability1"), BindDevice::Keyboard), Names{"1"});
}

struct NoKey {
    const char* key;
    int32_t code;
    const char* action;
    BindDevice device;
    const char* shownDefault;
};

TEST(KeyPlaces, AStoredCodeThatIsNoKeyIsRefusedByNameAndTheDefaultKept) {
    const NoKey cases[] = {
        {"key.Ability2", 123456789, "Ability2", BindDevice::Keyboard, "2"},
        {"key.Ability3", 55296, "Ability3", BindDevice::Keyboard, "3"},
        {"scan.MoveUp", 123456789, "MoveUp", BindDevice::Keyboard, "W"},
        {"scan.MoveDown", 0, "MoveDown", BindDevice::Keyboard, "S"},
        {"scan.Pause", SDL_NUM_SCANCODES, "Pause", BindDevice::Keyboard, "Escape"},
        {"pad.Ability1", 77, "Ability1", BindDevice::Pad, "X"},
        {"pad.Pause", -5, "Pause", BindDevice::Pad, "Start"},
    };
    for (const NoKey& c : cases) {
        SCOPED_TRACE(c.key);
        SettingsStore store;
        store.SetInt(c.key, c.code);
        Bindings b;
        LogCapture log;
        b.Load(store);
        const int action = Bindings::Find(c.action);
        const auto& defaults = c.device == BindDevice::Keyboard ? Bindings::Actions()[size_t(action)].keyboard
                                                                : Bindings::Actions()[size_t(action)].pad;
        EXPECT_EQ(b.Bound(action, c.device), defaults);
        ASSERT_EQ(log.warnings().size(), 1u);
        const std::string& w = log.warnings().front();
        EXPECT_EQ(w.rfind(std::string("options.json: ") + c.key + " is " + std::to_string(c.code), 0), 0u)
            << w;
        EXPECT_NE(w.find(std::string("keeps ") + c.shownDefault), std::string::npos) << w;
    }
}

struct Styled {
    const char* button;
    const char* xbox;
    const char* playStation;
    const char* nintendo;
};

TEST(KeyPlaces, ControllerButtonsAreNamedByThePadsStyle) {
    const Styled cases[] = {
        {"a", "A", "Cross", "B"},           {"b", "B", "Circle", "A"},
        {"x", "X", "Square", "Y"},          {"y", "Y", "Triangle", "X"},
        {"leftshoulder", "LB", "L1", "L"},  {"righttrigger", "RT", "R2", "ZR"},
        {"start", "Start", "Options", "+"}, {"leftstick", "left stick click", "L3", "left stick click"},
    };
    for (const Styled& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(Bindings::DisplayName(BindDevice::Pad, c.button, PadStyle::Xbox), c.xbox);
        EXPECT_EQ(Bindings::DisplayName(BindDevice::Pad, c.button, PadStyle::PlayStation), c.playStation);
        EXPECT_EQ(Bindings::DisplayName(BindDevice::Pad, c.button, PadStyle::Nintendo), c.nintendo);
    }
    Bindings b;
    b.SetPadStyle(PadStyle::PlayStation);
    EXPECT_EQ(b.Name(BindDevice::Pad, "a"), "Cross") << "the bindings name buttons in the style in use";
    EXPECT_EQ(b.Name(BindDevice::Keyboard, "space"), "Space");
}

struct Translated {
    const char* place;
    const char* printed;
    const char* key;
};

TEST(KeyPlaces, APlaceDrivesItsActionWhateverTheLayoutPrintsThere) {
    // A French layout: the place of W prints Z, the place of Q prints A, the place of A prints Q.
    const Translated cases[] = {
        {"w", "z", "w"},          // moves up from where W is on a US keyboard
        {"a", "q", "a"},          // moves left
        {"q", "a", ""},           // prints A, but A's action is bound to another place
        {"m", ",", ","},          // an unbound place reads as what it prints
        {"semicolon", "m", "m"},  // so the layout's M is the M shortcut
        {"f12", "f12", "f12"},
    };
    Bindings b;
    for (const Translated& c : cases) {
        SCOPED_TRACE(c.place);
        EXPECT_EQ(b.TranslateKey(c.place, c.printed), c.key);
    }
}

void PushReturn(Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    e.key.keysym.scancode = SDL_SCANCODE_RETURN;
    e.key.keysym.mod = mod;
    e.key.state = SDL_PRESSED;
    SDL_PushEvent(&e);
}

TEST(KeyPlaces, ReturnWithAltIsTheFullscreenChordAndPressesNoReturn) {
    std::string error;
    auto device = SdlInputDevice::Create(nullptr, "", error);
    ASSERT_NE(device, nullptr) << error;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    TestWorld world;
    Input input;
    const struct {
        Uint16 mod;
        bool chord;
    } cases[] = {{KMOD_LALT, true}, {KMOD_RALT, true}, {KMOD_NONE, false}, {KMOD_LSHIFT, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mod);
        PushReturn(c.mod);
        device->Sample(input, world.engine());
        EXPECT_EQ(input.GetKeyDown(kFullscreenChord), c.chord);
        EXPECT_EQ(input.GetKeyDown("return"), !c.chord) << "a button answering Return would be pressed";
        SDL_Event up{};
        up.type = SDL_KEYUP;
        up.key.keysym.scancode = SDL_SCANCODE_RETURN;
        up.key.keysym.sym = SDLK_RETURN;
        SDL_PushEvent(&up);
        device->Sample(input, world.engine());
    }
}

}  // namespace
