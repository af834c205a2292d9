/*
 * Checks the main menu: the first-run settings, the sliding panel that swaps screens, the level
 * locks and the fade before a level loads. A fixture builds the panel and its screens by hand, and
 * one frame lets the menu start before a test calls its methods. The working flag ties them
 * together: while a slide or departure runs, further presses do nothing.
 */
#include "menu/MenuLogicScript.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIText.h"
#include "progress/GameKeys.h"
#include "support/TestWorld.h"

namespace {

// The menu's slide panel with its four screens and the level select's buttons, labels and locks.
struct MenuFixture {
    TestWorld w;
    MenuLogicScript* menu = nullptr;
    GameObject *first, *levels, *shop, *credits;

    MenuFixture() {
        GameObject* panel = w.Create("Panel", {-72, 0, 0});
        menu = panel->AddComponent<MenuLogicScript>();
        first = w.Create("First");
        levels = Screen("Levels");
        shop = Screen("Shop");
        credits = Screen("Credits");
        menu->firstContainer = first;
        menu->levelsContainer = levels;
        menu->shopContainer = shop;
        menu->CREDITSContainer = credits;
        for (int n = 1; n <= 8; ++n) {
            GameObject* b = w.Create("lvl" + std::to_string(n), {}, levels);
            b->AddComponent<Image>();
            b->AddComponent<Button>();
            w.Create("Text" + std::to_string(n), {}, levels)->AddComponent<UIText>()->text =
                std::to_string(n);
            auto* lock = w.Create("lock" + std::to_string(n), {}, levels)->AddComponent<Image>();
            lock->SetEnabled(false);
        }
    }
    GameObject* Screen(const char* name) {
        GameObject* o = w.Create(name);
        o->SetActive(false);
        return o;
    }
    // All four signs must agree for a locked level: button off, image black, number empty and lock
    // shown. If one is missing the answer is false.
    bool Locked(int n) {
        GameObject* b = w.scene().Find("Levels/lvl" + std::to_string(n));
        return !b->GetComponent<Button>()->enabled() &&
               b->GetComponent<Image>()->color == Color{0, 0, 0, 1} &&
               w.scene().Find("Levels/Text" + std::to_string(n))->GetComponent<UIText>()->text.empty() &&
               w.scene().Find("Levels/lock" + std::to_string(n))->GetComponent<Image>()->enabled();
    }
};

TEST(Menu, StartRunsTheFirstRunInitialisationOnce) {
    MenuFixture f;
    f.w.Frames(1);
    SettingsStore& s = f.w.engine().settings();
    EXPECT_EQ(s.GetInt("FirstHardcode"), 1);
    EXPECT_EQ(s.GetInt("MaxHealth"), 3);
    EXPECT_EQ(s.GetInt("Music"), 1);
    s.SetInt("playerMoney", 99);
    // This fixture has an engine and settings of its own, so the marker and the money must be
    // written before its first frame, when the menu reads them.
    MenuFixture again;
    again.w.engine().settings().SetInt("FirstHardcode", 1);
    again.w.engine().settings().SetInt("playerMoney", 99);
    again.w.Frames(1);
    EXPECT_EQ(again.w.engine().settings().GetInt("playerMoney"), 99) << "a second start changes nothing";
}

TEST(Menu, SlideStepsToTheCentreSwapsScreensAndAlternatesSign) {
    MenuFixture f;
    f.w.Frames(1);
    // Capturing starts after the menu's first frame, so the log holds only what the slide writes.
    LogCapture log;
    f.menu->PlayTrans("play");
    EXPECT_TRUE(f.menu->working);
    f.w.Frames(40);
    EXPECT_FALSE(f.menu->working);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"trans anda11"})
        << "72 units: the outward phase ends at x = 0";
    EXPECT_EQ(f.menu->gameObject()->localPosition().x, 72.0f);
    EXPECT_EQ(f.menu->sign, -2);
    EXPECT_TRUE(f.levels->activeSelf());
    EXPECT_FALSE(f.first->activeSelf());
    f.menu->PlayTrans("CREDITS");
    f.w.Frames(40);
    EXPECT_EQ(f.menu->gameObject()->localPosition().x, -72.0f) << "the next slide goes back";
    EXPECT_EQ(f.menu->sign, 2);
    EXPECT_TRUE(f.credits->activeSelf());
    f.menu->PlayTrans("nowhere");
    f.w.Frames(40);
    EXPECT_FALSE(f.first->activeSelf() || f.levels->activeSelf() || f.shop->activeSelf() ||
                 f.credits->activeSelf());
}

TEST(Menu, PressesDuringASlideAreIgnored) {
    MenuFixture f;
    f.w.Frames(1);
    f.menu->PlayTrans("play");
    f.menu->PlayTrans("shop");
    f.menu->GoLVL("LVL1");
    // Forty frames are enough for a whole slide from -72 to 72. By then the second and third press
    // would have shown their effect if they had been queued.
    f.w.Frames(40);
    EXPECT_TRUE(f.levels->activeSelf());
    EXPECT_FALSE(f.shop->activeSelf());
    EXPECT_EQ(f.w.engine().pendingScene(), "");
}

TEST(Menu, LocksFollowThePreviousLevelsKeyWithGaps) {
    MenuFixture f;
    f.w.Frames(1);
    f.w.engine().settings().SetInt("Kill1", 1);
    f.w.engine().settings().SetInt("Kill4", 1);  // won level 4 without level 3
    f.menu->ActiveLvls();
    // Level n opens with the key of level n - 1: Kill1 opens 2 and Kill4 opens 5, while 3 and 4
    // stay shut. Entry 0 is unused, and level 1 is checked separately because it needs no key.
    const bool expectedLocked[9] = {false, false, false, true, true, false, true, true, true};
    for (int n = 2; n <= 8; ++n) EXPECT_EQ(f.Locked(n), expectedLocked[n]) << "lvl" << n;
    EXPECT_FALSE(f.Locked(1));
}

TEST(Menu, DepartureFadesInOneHundredStepsThenLoadsTheLevelOnlyOnce) {
    MenuFixture f;
    f.w.Frames(1);
    f.menu->GoLVL("LVL1");
    f.menu->GoLVL("LVL2");
    // 100 waits of 0.03 s: 3 s of game time, 90 frames of 1/30 s.
    const int fade = static_cast<int>(std::lround(100 * 0.03 / TestWorld::kFrame));
    f.w.Frames(fade - 1);
    EXPECT_EQ(f.w.scene().name(), "Test");
    f.w.Frames(1);
    EXPECT_EQ(f.w.scene().name(), "LVL1");
}

}  // namespace

namespace {

TEST(Menu, ALevelWithoutASceneLeavesTheMenuUsable) {
    MenuFixture f;
    // The catalog tells the engine which scenes exist, here only LVL1. Asking for LVL2 must not
    // set working, because a flag left on would block the valid request that follows.
    f.w.engine().SetSceneCatalog([](const std::string& name) { return name == "LVL1"; });
    f.w.Frames(1);
    LogCapture quiet;
    f.menu->GoLVL("LVL2");
    EXPECT_FALSE(f.menu->working);
    f.menu->GoLVL("LVL1");
    EXPECT_TRUE(f.menu->working);
}

}  // namespace
