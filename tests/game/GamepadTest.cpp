// A real controller path: a game controller attached through SDL's own virtual joystick support is
// plugged in during a level and plays through SDL's events, as a player's pad would: it moves, aims and
// fires, rolls, pauses, finds its way through the pause menu and the main menu.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "abilities/RollScript.h"
#include "hud/PauseScript.h"
#include "menu/ControlsScreen.h"
#include "menu/OptionsScreen.h"
#include "platform/input/Bindings.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlInputDevice.h"
#include "platform/input/VirtualPad.h"
#include "platform/ui/Button.h"
#include "progress/GameKeys.h"
#include "support/SceneHarness.h"

namespace {

class Gamepad : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto sdl = SdlInputDevice::Create(nullptr, "", error);
        ASSERT_NE(sdl, nullptr) << error;
        device = sdl.get();
        game.engine().service<InputSystem>()->SwapDevice(std::move(sdl));
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        RunFirstRunInitialisation(game.settings());
        game.settings().SetInt(GameKeys::Kill(1), 1);  // level 1 won once: the roll is there
    }

    // Holds a button for two frames, then lets go for two.
    void PressButton(SDL_GameControllerButton b) {
        pad->Button(b, true);
        game.Frames(2);
        pad->Button(b, false);
        game.Frames(2);
    }
    // Pushes the left stick one way for two frames and lets it spring back.
    void Push(float x, float y) {
        pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, x);
        pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, -y);
        game.Frames(2);
        pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
        pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
        game.Frames(2);
    }
    const Button* Focused() {
        for (const auto& o : game.scene().objects()) {
            if (auto* b = o->GetComponent<Button>(); b && b->focused() && o->activeInHierarchy()) return b;
        }
        return nullptr;
    }
    std::string FocusedName() {
        const Button* b = Focused();
        return b ? b->gameObject()->name : "";
    }
    int PlayerShots() {
        int n = 0;
        for (const auto& o : game.scene().objects()) {
            const std::string& name = o->name;
            n += name.rfind("Player", 0) == 0 && name.size() > 7 && name.ends_with("(Clone)") &&
                 !o->destroyPending();
        }
        return n;
    }

    SceneHarness game;
    SdlInputDevice* device = nullptr;
    std::unique_ptr<VirtualPad> pad;
};

TEST_F(Gamepad, APadPluggedInDuringALevelPlaysItPausesAndFindsItsWayBackToTheMenu) {
    ASSERT_TRUE(game.Load("LVL1"));
    game.Frames(60);
    ASSERT_EQ(device->controllerCount(), 0);

    pad = std::make_unique<VirtualPad>(true);  // plugged in mid-level
    ASSERT_TRUE(pad->ok()) << SDL_GetError();
    game.Frames(2);
    ASSERT_EQ(device->controllerCount(), 1);

    // Move: the left stick walks the player to the right.
    GameObject* player = game.Obj("Player");
    ASSERT_NE(player, nullptr);
    const float x0 = player->position().x;
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 1);
    game.Frames(20);
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    game.Frames(2);
    EXPECT_GT(player->position().x, x0 + 1) << "the left stick walks";

    // Aim and fire: the right stick held up fires shots.
    const int shotsBefore = PlayerShots();
    pad->Axis(SDL_CONTROLLER_AXIS_RIGHTY, -1);
    game.Frames(30);
    EXPECT_GT(PlayerShots(), shotsBefore) << "the right stick aims and fires";
    pad->Axis(SDL_CONTROLLER_AXIS_RIGHTY, 0);
    game.Frames(2);

    // An ability: X rolls.
    auto* roll = game.Get<RollScript>("RollButton");
    ASSERT_NE(roll, nullptr);
    ASSERT_EQ(roll->fireRateUpCD, 0);
    PressButton(SDL_CONTROLLER_BUTTON_X);
    EXPECT_GT(roll->fireRateUpCD, 0) << "X pressed the roll";

    // Pause with Start, move the focus onto RESUME with the stick and press it with A.
    PressButton(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(game.engine().gameIsPaused());
    Push(0, -1);
    EXPECT_EQ(FocusedName(), "Resume") << "the first push shows the focus on the first button";
    PressButton(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(game.engine().gameIsPaused()) << "A pressed RESUME";
    EXPECT_EQ(Focused(), nullptr) << "no focus while the level plays";

    // Pause again, go down to HOME and give up the level (HOME asks first).
    game.Frames(5);
    PressButton(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(game.engine().gameIsPaused());
    Push(0, -1);
    Push(0, -1);
    EXPECT_EQ(FocusedName(), "Home");
    PressButton(SDL_CONTROLLER_BUTTON_A);
    PressButton(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(game.engine().gameIsPaused()) << "giving up resumes into the player's death";

    // The end screen's button comes up; the pad finds it and goes on to the menu.
    GameObject* next = nullptr;
    for (int i = 0; i < 600 && !(next && next->activeInHierarchy()); ++i) {
        game.Frames();
        if (!next && game.Exists("NextScene")) next = game.Obj("NextScene");
    }
    ASSERT_TRUE(next && next->activeInHierarchy()) << "no end screen";
    game.Frames(30);
    Push(0, -1);
    EXPECT_EQ(FocusedName(), "NextScene");
    PressButton(SDL_CONTROLLER_BUTTON_A);
    for (int i = 0; i < 300 && game.scene().name() != "Menu"; ++i) game.Frames();
    ASSERT_EQ(game.scene().name(), "Menu");
    game.Frames(160);

    // The main menu: the d-pad finds PLAY, A opens the level select.
    pad->Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    game.Frames(2);
    pad->Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    game.Frames(2);
    EXPECT_EQ(FocusedName(), "play");
    Push(0, -1);
    EXPECT_EQ(FocusedName(), "shop") << "down from PLAY is SHOP";
    Push(0, 1);
    EXPECT_EQ(FocusedName(), "play");
    PressButton(SDL_CONTROLLER_BUTTON_A);
    game.Frames(60);
    EXPECT_TRUE(game.Obj("levelsContainer")->activeInHierarchy()) << "A pressed PLAY";

    pad.reset();  // unplugged
    game.Frames(2);
    EXPECT_EQ(device->controllerCount(), 0);
}

TEST_F(Gamepad, OnTheControlsScreenThePadWalksToAButtonBindingAndItsNextPressIsTheNewButton) {
    ASSERT_TRUE(game.Load("Menu"));
    game.Frames(160);
    pad = std::make_unique<VirtualPad>(true);
    ASSERT_TRUE(pad->ok()) << SDL_GetError();
    game.Frames(2);
    auto* options = game.Get<OptionsScreen>("MenuOptions");
    ASSERT_NE(options, nullptr);
    options->OpenOptions();
    options->OpenControls();
    game.Frames(2);
    auto* controls = game.Get<ControlsScreen>("MenuOptions");

    Push(0, -1);
    ASSERT_EQ(FocusedName(), "MoveUpKey");
    for (int i = 0; i < 8; ++i) Push(0, -1);
    EXPECT_EQ(FocusedName(), "FireKey");
    Push(1, 0);
    ASSERT_EQ(FocusedName(), "FirePad");
    PressButton(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(controls->listening());
    // While a button is awaited, A (which fires) is the new button, not another click on the framed one.
    PressButton(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(controls->listening());
    const Bindings& bindings = *game.engine().service<Bindings>();
    EXPECT_EQ(bindings.Bound(Bindings::Find("Fire"), BindDevice::Pad), std::vector<std::string>{"a"});

    PressButton(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(controls->listening());
    PressButton(SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_FALSE(controls->listening());
    EXPECT_EQ(bindings.Bound(Bindings::Find("Fire"), BindDevice::Pad), std::vector<std::string>{"back"});
}

}  // namespace
