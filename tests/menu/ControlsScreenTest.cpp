// The controls screen on an engine without an input system: it edits a copy of the bindings it owns, kept
// in the options, and installs nothing in the engine.
#include "menu/ControlsScreen.h"

#include <gtest/gtest.h>

#include "platform/input/Bindings.h"
#include "platform/settings/OptionsStore.h"
#include "platform/ui/UIText.h"
#include "support/PlayerTestKit.h"
#include "support/TestWorld.h"

namespace {

// The text of the newest label under an object of that name ("" when none).
std::string LabelOf(Scene& scene, const std::string& button) {
    std::string text;
    for (const auto& o : scene.objects()) {
        if (o->name != button || o->destroyPending()) continue;
        const GameObject* label = o->FindChild("Label");
        const auto* t = label ? label->GetComponent<UIText>() : nullptr;
        if (t) text = t->text;
    }
    return text;
}

TEST(ControlsScreenAlone, RebindsInItsOwnCopyKeptInTheOptionsAndInstallsNothing) {
    TestWorld w;
    PlayerServices services(w.engine());  // an input state, but no input system and so no bindings
    auto* screen = w.CreateWith<ControlsScreen>("MenuOptions");
    w.Frames(1);
    screen->OpenControls();
    const int roll = Bindings::Find("Ability1");
    screen->Listen("k:" + std::to_string(roll));
    w.Frames(1);
    services.input().SetPressed({"q"}, {});
    w.Frames(1);
    services.input().SetPressed({}, {});
    EXPECT_FALSE(screen->listening());
    EXPECT_EQ(LabelOf(w.scene(), "Ability1Key"), "Q");
    EXPECT_EQ(w.engine().service<Bindings>(), nullptr) << "the screen's copy is not made the engine's";
    Bindings stored;
    stored.Load(OptionsStore::Of(w.engine()).store());
    EXPECT_EQ(stored.Bound(roll, BindDevice::Keyboard), std::vector<std::string>{"q"});

    screen->CloseControls();
    w.Frames(1);
    auto* again = w.CreateWith<ControlsScreen>("MenuOptionsAgain");
    w.Frames(1);
    again->OpenControls();
    EXPECT_EQ(LabelOf(w.scene(), "Ability1Key"), "Q") << "a new screen reads the stored binding";
    again->RestoreDefaults();
    EXPECT_EQ(LabelOf(w.scene(), "Ability1Key"), "1");
    Bindings restored;
    restored.Load(OptionsStore::Of(w.engine()).store());
    EXPECT_EQ(restored.Bound(roll, BindDevice::Keyboard), std::vector<std::string>{"1"});
}

TEST(ControlsScreenAloneDeathTest, AnEngineNeverSetUpHasNoOptionsToRead) {
    Engine bare;
    EXPECT_DEATH(OptionsStore::Of(bare), "no options store: install one at set-up");
}

}  // namespace
