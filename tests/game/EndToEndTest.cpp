// The whole game played headless by the autopilot from an empty settings store.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/GameSetup.h"
#include "level/FinalHUDScript.h"
#include "menu/MenuLogicScript.h"
#include "platform/app/Platform.h"
#include "platform/core/Core.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIText.h"

namespace {

// What a run showed on the way.
struct Journey {
    std::vector<std::string> scenes;  // every scene that became current, in order
    std::string title;                // the end screen's title when it showed
    std::string earnedLine;           // its "Earned coins: ..." line
    int firstRunHardcode = -1;        // "FirstHardcode" after the first menu frame
    int moneyOnReturn = -1;           // "playerMoney" when the menu came back (before any shopping)
    bool lvl2Open = false;            // the menu's lvl2 button takes presses after the win
};

// Keeps the engine alive after Play returns, so a test can still read the stored settings of the
// finished run.
class EndToEnd : public ::testing::Test {
protected:
    // Runs the menu, a level and the menu again, filling the journey frame by frame. Running out
    // of frames is not reported here: the journey just stays incomplete and the checks in the test
    // fail.
    void Play(bool lose, int maxFrames, Journey& j) {
        engine_ = std::make_unique<Engine>(1);
        PlatformSetup platform;
        platform.assetsDir = "assets";
        platform.loadAudioAssets = false;
        std::string error;
        ASSERT_TRUE(InstallPlatform(*engine_, platform, error)) << error;
        GameConfig config;
        config.assetsDir = "assets";
        config.autoplay = true;
        config.autoplayLose = lose;
        ASSERT_EQ(PrepareGame(*engine_, config, "Menu", error), GameSetupResult::Ready) << error;
        // Added before the first load so that "Menu" is entry 0 and the return to the menu makes
        // the count 3. It holds a reference to the journey, so no scene may load once that is
        // gone.
        engine_->AddSceneListener([&j](Scene& s) { j.scenes.push_back(s.name()); });
        ASSERT_TRUE(engine_->LoadSceneNow("Menu", &error)) << error;
        for (int f = 0; f < maxFrames; ++f) {
            engine_->RunFrame(1.0f / 30.0f);
            if (f == 0) j.firstRunHardcode = settings().GetInt("FirstHardcode");
            // The guard on -1 keeps the first reading only; later menu frames may already have
            // spent coins.
            if (j.scenes.size() == 3 && j.moneyOnReturn < 0)
                j.moneyOnReturn = settings().GetInt("playerMoney");
            Observe(j);
            // A winning run stays in the menu until the level select has shown lvl2 open, which
            // takes more frames after the return.
            if (j.scenes.size() >= 3 && engine_->scene().name() == "Menu" && j.lvl2Open) break;
            // A losing run stops on the first frame back, so the stored money is still unspent
            // when the test reads it.
            if (lose && j.scenes.size() >= 3) break;
        }
    }
    // Called after every frame and overwrites what it saw before, so the journey ends up with the
    // last texts shown before the level scene went away.
    void Observe(Journey& j) {
        Scene& s = engine_->scene();
        if (s.name() == "Menu") {
            // The locks are laid when the level select shows.
            for (const auto& o : s.objects()) {
                auto* menu = o->GetComponent<MenuLogicScript>();
                if (!menu || !menu->levelsContainer || !menu->levelsContainer->activeSelf()) continue;
                GameObject* b = s.Find("lvl2");
                auto* button = b ? b->GetComponent<Button>() : nullptr;
                // The count of 3 leaves out the first menu visit, where level 1 is not yet won.
                if (button && j.scenes.size() >= 3) j.lvl2Open = button->enabled() && button->interactable;
            }
            return;
        }
        for (const auto& o : s.objects()) {
            auto* hud = o->GetComponent<FinalHUDScript>();
            // The title is read only while it is visible, so a text set in the scene beforehand is
            // not taken for the outcome.
            if (!hud || !hud->WinLose || !hud->WinLose->activeInHierarchy()) continue;
            if (auto* t = hud->WinLose->GetComponent<UIText>()) j.title = t->text;
            if (auto* t = hud->NewMoney ? hud->NewMoney->GetComponent<UIText>() : nullptr)
                j.earnedLine = t->text;
        }
    }
    SettingsStore& settings() { return engine_->settings(); }
    std::unique_ptr<Engine> engine_;
};

// Cuts the number out between the prefix and the one closing character: "Earned coins: 123$" has
// 18 characters, 14 of them prefix, so 18 - 14 - 1 = 3 digits are read. An empty line, as when no
// end screen was seen, gives -1 and fails both tests' checks.
int EarnedCoins(const std::string& line) {
    const std::string prefix = "Earned coins: ";
    if (line.rfind(prefix, 0) != 0 || line.size() <= prefix.size() + 1) return -1;
    return std::stoi(line.substr(prefix.size(), line.size() - prefix.size() - 1));
}

TEST_F(EndToEnd, TheAutopilotWinsTheFirstLevelAndComesBackToTheMenu) {
    Journey j;
    Play(false, 20000, j);
    EXPECT_EQ(j.firstRunHardcode, 1) << "the menu's start wrote the first-run values";
    ASSERT_GE(j.scenes.size(), 3u);
    // Only the first three scenes are compared, since the run may go on after the return.
    EXPECT_EQ(std::vector<std::string>(j.scenes.begin(), j.scenes.begin() + 3),
              (std::vector<std::string>{"Menu", "LVL1", "Menu"}));
    const std::set<std::string> losses(std::begin(FinalHUDScript::kLoseTitles),
                                       std::end(FinalHUDScript::kLoseTitles));
    EXPECT_FALSE(j.title.empty());
    EXPECT_FALSE(losses.count(j.title)) << "a win shows the win title, got " << j.title;
    const int earned = EarnedCoins(j.earnedLine);
    EXPECT_GT(earned, 0) << j.earnedLine;
    EXPECT_EQ(settings().GetInt("Kill1"), 1);
    // Equal only because the store started empty; it uses the reading taken on return, as the
    // purse may have changed by the end of the run.
    EXPECT_EQ(j.moneyOnReturn, earned);
    EXPECT_EQ(settings().GetInt("ContadorBeta"), 0);
    EXPECT_TRUE(j.lvl2Open) << "winning level 1 unlocks lvl2";
}

TEST_F(EndToEnd, PlayingToLoseShowsALossTitleAndCountsTheDeath) {
    Journey j;
    Play(true, 20000, j);
    ASSERT_GE(j.scenes.size(), 3u);
    EXPECT_EQ(j.scenes[1], "LVL1");
    const std::set<std::string> losses(std::begin(FinalHUDScript::kLoseTitles),
                                       std::end(FinalHUDScript::kLoseTitles));
    EXPECT_TRUE(losses.count(j.title)) << "got " << j.title;
    EXPECT_EQ(settings().GetInt("ContadorBeta"), 1);
    EXPECT_EQ(settings().GetInt("Kill1"), 0);
    const int earned = EarnedCoins(j.earnedLine);
    EXPECT_GE(earned, 0) << j.earnedLine;
    // A loss still pays its coins into the purse, and zero is allowed here, unlike after a win.
    EXPECT_EQ(settings().GetInt("playerMoney"), earned);
}

}  // namespace
