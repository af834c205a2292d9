/*
 * Plays losses of input focus into a small test world and checks whether the game ends up paused.
 * The fixture wires the system under test to an Input it owns and to a pause button with a hidden
 * menu; LoseFocus then acts out one loss over one frame. Tests that expect no pause because of a
 * switch first run 70 frames, past the button's early refusal, so that refusal cannot be what
 * keeps the game running.
 */
#include "game/FocusPause.h"

#include <gtest/gtest.h>

#include "hud/PauseScript.h"
#include "platform/core/SettingsStore.h"
#include "platform/input/Input.h"
#include "player/PlayerController.h"
#include "progress/GameKeys.h"
#include "progress/GameOptions.h"
#include "support/TestWorld.h"

namespace {

struct FocusFixture {
    TestWorld w;
    Input input;
    PauseScript* pause = nullptr;
    FocusFixture() {
        w.engine().SetService<Input>(&input);
        w.engine().AddSystem(std::make_unique<FocusPause>());
        w.engine().settings().SetInt(GameKeys::kMaxHealth, 3);
        w.Create("Player")->AddComponent<PlayerController>();
        pause = w.CreateWith<PauseScript>("PauseButton");
        pause->pauseMenuUI = w.Create("PauseMenu");
        pause->pauseMenuUI->SetActive(false);
    }
    // Members die in reverse order, so the Input goes before the world; clearing the service keeps
    // the engine from holding a dangling pointer meanwhile.
    ~FocusFixture() { w.engine().SetService<Input>(nullptr); }
    void LoseFocus() {
        // The second flag is up for one frame only, so each call counts as one loss.
        input.SetFocus(false, true);
        w.Frames(1);
        input.SetFocus(false, false);
    }
};

TEST(FocusPause, LosingFocusPausesThroughThePauseButtonOnceAllowed) {
    FocusFixture f;
    f.w.Frames(10);
    f.LoseFocus();
    EXPECT_FALSE(f.w.engine().gameIsPaused()) << "the pause button refuses in the first 2 s";
    f.w.Frames(60);
    f.LoseFocus();
    EXPECT_TRUE(f.w.engine().gameIsPaused());
    EXPECT_TRUE(f.pause->pauseMenuUI->activeSelf()) << "the pause menu shows when the player comes back";
    f.LoseFocus();
    EXPECT_TRUE(f.w.engine().gameIsPaused()) << "a second loss of focus does not resume";
}

TEST(FocusPause, TheSettingTurnsItOff) {
    FocusFixture f;
    f.w.engine().settings().SetInt(FocusPause::kNoFocusPause, 1);
    f.w.Frames(70);
    f.LoseFocus();
    EXPECT_FALSE(f.w.engine().gameIsPaused());
}

TEST(FocusPause, TheOptionTurnsItOffAndBackOn) {
    FocusFixture f;
    OptionsStore::Of(f.w.engine()).Set(GameOptions::kNoFocusPause, 1);
    f.w.Frames(70);
    f.LoseFocus();
    EXPECT_FALSE(f.w.engine().gameIsPaused());
    OptionsStore::Of(f.w.engine()).Set(GameOptions::kNoFocusPause, 0);
    f.LoseFocus();
    EXPECT_TRUE(f.w.engine().gameIsPaused());
}

}  // namespace
