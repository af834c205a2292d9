// The options and controls screens as shipped, from the main menu and from the pause menu, driven through
// the real UI by touches and keys as a player would.
#include "menu/OptionsScreen.h"

#include <gtest/gtest.h>

#include "hud/PauseScript.h"
#include "menu/ControlsScreen.h"
#include "platform/input/Bindings.h"
#include "platform/ui/UIText.h"
#include "progress/GameKeys.h"
#include "progress/GameOptions.h"
#include "support/SceneHarness.h"

namespace {

// The label of a button built by the screens.
std::string LabelText(SceneHarness& game, const std::string& button) {
    // A missing button, a button with no "Label" child or a label with no UIText all give "", so
    // the caller's comparison fails with a readable message instead of a null access.
    GameObject* o = game.Obj(button);
    GameObject* label = o ? o->FindChild("Label") : nullptr;
    auto* t = label ? label->GetComponent<UIText>() : nullptr;
    return t ? t->text : "";
}

class MenuOptions : public ::testing::Test {
protected:
    // A fatal failure in here makes gtest skip the test body, so the tests can rely on a loaded
    // menu.
    void SetUp() override {
        ASSERT_TRUE(game.Load("Menu"));
        game.Frames(160);  // the opening transition is over
    }
    OptionsStore& options() { return OptionsStore::Of(game.engine()); }
    // Finds the text by name, the option's own key followed by "Value", so the key and the
    // object's name have to change together. A missing text reads as "".
    std::string Value(const OptionKey& o) {
        auto* t = game.Get<UIText>(std::string(o.key) + "Value");
        return t ? t->text : "";
    }
    // A key as pressed on the keyboard this frame (what the controls screen binds), as the device reports it.
    void Press(const std::string& key) {
        // The key goes in twice, through SetPressed and through SetKeys, before a single frame
        // runs. The second frame runs with SetKeys emptied, so the key is up again before the test
        // goes on.
        game.input().SetPressed({key}, {});
        game.input().SetKeys({key}, {key});
        game.Frames();
        game.input().SetKeys({}, {});
        game.Frames();
    }

    SceneHarness game;
};

TEST_F(MenuOptions, TheMenuOpensOptionsThatStepClampAndStoreEachChoiceApartFromTheProgress) {
    game.Tap("options");
    ASSERT_TRUE(game.Exists("OptionsScreen"));
    EXPECT_FALSE(game.Obj("firstContainer")->activeSelf()) << "the first screen makes way";
    EXPECT_EQ(Value(GameOptions::kScreenShake), "Full");

    // One press and what must follow it, both in the store and on the screen.
    struct Step {
        const char* button;
        const OptionKey* option;
        int stored;
        const char* shown;
    };
    // The rows run in this order on one open screen, so each expects what the rows before it left.
    // The shake moves by 25 (full, 75, 50, back to 75) and the music by 10 (90, then 100), and the
    // third press on the music has to stay at 100.
    const Step steps[] = {
        {"screenShakeDown", &GameOptions::kScreenShake, 75, "75%"},
        {"screenShakeDown", &GameOptions::kScreenShake, 50, "50%"},
        {"screenShakeUp", &GameOptions::kScreenShake, 75, "75%"},
        {"musicVolumeUp", &GameOptions::kMusicVolume, 90, "90%"},
        {"musicVolumeUp", &GameOptions::kMusicVolume, 100, "100%"},
        {"musicVolumeUp", &GameOptions::kMusicVolume, 100, "100%"},  // no louder than full
        {"flashesDown", &GameOptions::kFlashes, 0, "Off"},
        {"flashesUp", &GameOptions::kFlashes, 1, "On"},
        {"safePaletteUp", &GameOptions::kSafePalette, 1, "On"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        game.Tap(s.button);
        EXPECT_EQ(options().Get(*s.option), s.stored);
        EXPECT_EQ(Value(*s.option), s.shown);
    }
    // The table left the shake at 75, so three presses reach 0 (50, 25, 0) and the other three
    // check that it stops there.
    for (int i = 0; i < 6; ++i) game.Tap("screenShakeDown");
    EXPECT_EQ(Value(GameOptions::kScreenShake), "Off");
    EXPECT_EQ(options().Get(GameOptions::kScreenShake), 0);
    // The choices belong in the options' own store. An option key found in the game's settings
    // would mean they had been mixed with the progress.
    for (const OptionKey& o : GameOptions::All()) EXPECT_FALSE(game.settings().HasKey(o.key)) << o.key;

    game.Key("escape");
    EXPECT_FALSE(game.Exists("OptionsScreen"));
    EXPECT_TRUE(game.Obj("firstContainer")->activeSelf());
}

TEST_F(MenuOptions, TheControlsScreenBindsTheNextKeyRefusesAClashAndEscapeCancelsWithoutLeaving) {
    game.Tap("options");
    game.Tap("Controls");
    ASSERT_TRUE(game.Exists("ControlsScreen"));
    // The component sits on the "MenuOptions" object, not on the "ControlsScreen" object whose
    // existence is checked above.
    auto* controls = game.Get<ControlsScreen>("MenuOptions");
    ASSERT_NE(controls, nullptr);
    Bindings& bindings = *game.engine().service<Bindings>();
    const int roll = Bindings::Find("Ability1");

    game.Tap("Ability1Key");
    EXPECT_TRUE(controls->listening());
    EXPECT_NE(controls->status().find("Press the new key for Ability 1"), std::string::npos)
        << controls->status();
    Press("q");
    EXPECT_FALSE(controls->listening());
    // Compares the whole list of bound keys, so "q" must have replaced the earlier key and not
    // merely joined it.
    EXPECT_EQ(bindings.Bound(roll, BindDevice::Keyboard), std::vector<std::string>{"q"});
    EXPECT_EQ(LabelText(game, "Ability1Key"), "Q");
    EXPECT_TRUE(OptionsStore::Of(game.engine()).store().HasKey("scan.Ability1"))
        << "kept in the options, by place";

    // Space already belongs to another action, so the new binding is refused with a message naming
    // that action, and Ability2 keeps its "2".
    game.Tap("Ability2Key");
    Press("space");
    EXPECT_NE(controls->status().find("Space is already bound to Fire at the target"), std::string::npos)
        << controls->status();
    EXPECT_EQ(bindings.Bound(Bindings::Find("Ability2"), BindDevice::Keyboard),
              std::vector<std::string>{"2"});

    game.Tap("Ability2Key");
    // Escape arrives here while the screen waits for a key, so it ends the wait and is not bound.
    // The later Escape comes with no wait running and closes the screen.
    Press("escape");
    EXPECT_FALSE(controls->listening());
    EXPECT_TRUE(game.Exists("ControlsScreen")) << "Escape cancelled the wait, it did not leave the screen";
    EXPECT_EQ(bindings.Bound(Bindings::Find("Ability2"), BindDevice::Keyboard),
              std::vector<std::string>{"2"});

    // Ability1 is the only one of the two still changed at this point, so its return from "q" to
    // "1" shows that the button worked.
    game.Tap("Defaults");
    EXPECT_EQ(bindings.Bound(roll, BindDevice::Keyboard), std::vector<std::string>{"1"});
    game.Key("escape");
    EXPECT_FALSE(game.Exists("ControlsScreen"));
    EXPECT_TRUE(game.Exists("OptionsScreen")) << "back to the options";
}

TEST_F(MenuOptions, QuitEndsTheRun) {
    // Checked before the tap as well, so the request seen afterwards can only come from the
    // button.
    EXPECT_FALSE(game.engine().quitRequested());
    game.Tap("quit");
    EXPECT_TRUE(game.engine().quitRequested());
}

TEST(PauseOptions, ThePauseMenuOpensOptionsOverItselfAndEscapeClosesThemBeforeItResumes) {
    SceneHarness game;
    game.settings().SetInt(GameKeys::kFirstHardcode, 0);
    ASSERT_TRUE(game.Load("LVL1"));
    game.Frames(90);  // past the first seconds, when pausing is allowed
    game.Key("escape");
    ASSERT_TRUE(game.engine().gameIsPaused());
    ASSERT_TRUE(game.Obj("PauseMenu")->activeSelf());
    game.Tap("PauseOptionsButton");
    ASSERT_TRUE(game.Exists("OptionsScreen"));
    // One press down stores 90, a step of ten like the music's, which shows that the options
    // opened from the pause menu write to the store too.
    game.Tap("effectsVolumeDown");
    EXPECT_EQ(OptionsStore::Of(game.engine()).Get(GameOptions::kEffectsVolume), 90);
    // Two Escapes are needed from here: the first takes away only the options and leaves the game
    // paused under them, the second resumes it.
    game.Key("escape");
    EXPECT_FALSE(game.Exists("OptionsScreen"));
    EXPECT_TRUE(game.Obj("PauseMenu")->activeSelf());
    EXPECT_TRUE(game.engine().gameIsPaused()) << "the first Escape closes the options, it does not resume";
    game.Key("escape");
    EXPECT_FALSE(game.engine().gameIsPaused());
}

}  // namespace
