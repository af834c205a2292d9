/*
 * Checks the names under which progress is stored, the values a first run writes, and two scripts
 * that work on the same store. The key tests call GameKeys directly, while the first-run tests
 * compare the whole content of a bare SettingsStore with the table kFirstRun. The script tests use
 * the engine's store in a TestWorld and step one frame so that the scripts can act. The last test
 * joins the parts: the reset script clears FirstHardcode, the initialisation runs again, and the
 * counter text shows 0.
 */
#include <gtest/gtest.h>

#include "menu/ResetPrefsScript.h"
#include "menu/contadormuertesbeta.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/UIText.h"
#include "progress/GameKeys.h"
#include "support/TestWorld.h"

namespace {

// Every key of a fresh install, written out by hand.
const SettingsStore::Values kFirstRun = {
    {"FirstHardcode", 1}, {"MaxHealth", 3}, {"playerMoney", 0},  {"playerWeapon", 0}, {"playerColor", 1},
    {"playerHat", 0},     {"Music", 1},     {"Sound", 1},        {"weapon-1", 1},     {"weapon0", 1},
    {"weapon1", 0},       {"weapon2", 0},   {"weapon3", 0},      {"weapon4", 0},      {"weapon5", 0},
    {"weapon6", 0},       {"weapon7", 0},   {"ContadorBeta", 0}, {"hat0", 1},         {"hat1", 0},
    {"hat2", 0},          {"hat3", 0},      {"hat4", 0},         {"hat5", 0},         {"hat6", 0},
    {"hat7", 0},          {"hat8", 0},      {"hat9", 0},         {"hat10", 0},        {"hat11", 0},
    {"hat12", 0},         {"hat13", 0},     {"hat14", 0},        {"Kill0", 0},        {"Kill1", 0},
    {"Kill2", 0},         {"Kill3", 0},     {"Kill4", 0},        {"Kill5", 0},        {"Kill6", 0},
    {"Kill7", 0},         {"Kill8", 0},
};

TEST(GameKeys, BuiltKeysHaveNoLeadingZerosAndKeepTheMinusSign) {
    struct Case {
        std::string built, expected;
    };
    // Values are found by the exact text of their key, and a key never written reads 0. A padded
    // "hat09" would therefore be a different key and make an owned hat look missing.
    const Case cases[] = {
        {GameKeys::Weapon(-1), "weapon-1"}, {GameKeys::Weapon(0), "weapon0"},
        {GameKeys::Weapon(6), "weapon6"},   {GameKeys::Hat(9), "hat9"},
        {GameKeys::Hat(10), "hat10"},       {GameKeys::Hat(12), "hat12"},
        {GameKeys::Kill(3), "Kill3"},       {GameKeys::Kill(8), "Kill8"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(GameKeys, LevelScenesKeepTheirSwappedNames) {
    struct Case {
        int level;
        std::string_view scene;
    };
    // Levels 4 and 5 do not carry their own number in the scene name, so a level cannot be worked
    // out from the digit in it. Checking both directions shows that the two lookups agree for each
    // level.
    const Case cases[] = {{1, "LVL1"}, {2, "LVL2"}, {3, "LVL3"}, {4, "LVL5, que en realidad es el 4 xd"},
                          {5, "LVL4"}, {6, "LVL6"}, {7, "LVL7"}, {8, "LVL8"}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameKeys::LevelSceneName(c.level), c.scene) << c.level;
        EXPECT_EQ(GameKeys::LevelOfScene(c.scene), c.level) << c.scene;
    }
    // "Kill4" belongs to the scene named "LVL5, ...", "Kill5" to "LVL4".
    EXPECT_EQ(GameKeys::Kill(GameKeys::LevelOfScene("LVL5, que en realidad es el 4 xd")), "Kill4");
    // Taking the digit from the scene name would give "Kill4" here, which is the key of the other
    // swapped level.
    EXPECT_EQ(GameKeys::Kill(GameKeys::LevelOfScene("LVL4")), "Kill5");
    EXPECT_EQ(GameKeys::LevelSceneName(0), "");
    EXPECT_EQ(GameKeys::LevelSceneName(9), "");
    // A scene that is no level maps to 0, a number no level uses, since they run from 1 to 8.
    EXPECT_EQ(GameKeys::LevelOfScene("Menu"), 0);
}

TEST(FirstRun, FreshInstallGetsExactlyTheFirstRunValues) {
    SettingsStore store;
    EXPECT_EQ(store.GetInt("MaxHealth"), 0) << "never written reads 0";
    RunFirstRunInitialisation(store);
    // Comparing the whole map also catches a key written in excess, not just a missing or wrong
    // one.
    EXPECT_EQ(store.values(), kFirstRun);
    EXPECT_TRUE(store.dirty());
}

TEST(FirstRun, OverwritesEveryKeyItNamesAndLeavesOthersAlone) {
    SettingsStore store;
    RunFirstRunInitialisation(store);
    // A played game: coins, purchases, choices, won levels, deaths, sound off.
    store.SetInt("playerMoney", 840);
    // Each value set here, apart from SomeOtherKey, differs from its entry in kFirstRun, so a key
    // that the second run failed to write would show up in the comparison.
    store.SetInt("MaxHealth", 6);
    store.SetInt("playerWeapon", 4);
    store.SetInt("playerColor", 7);
    store.SetInt("playerHat", 11);
    store.SetInt("Music", 0);
    store.SetInt("Sound", 0);
    store.SetInt("weapon3", 1);
    store.SetInt("hat5", 1);
    store.SetInt("hat12", 1);
    store.SetInt("Kill1", 1);
    store.SetInt("Kill8", 1);
    store.SetInt("ContadorBeta", 17);
    store.SetInt("SomeOtherKey", 5);
    // FirstHardcode is already 1 at this point and the function still overwrites everything it
    // names. The decision whether to run it lies with the caller, and a needless call wipes the
    // player's progress.
    RunFirstRunInitialisation(store);
    SettingsStore::Values expected = kFirstRun;
    expected["SomeOtherKey"] = 5;
    EXPECT_EQ(store.values(), expected);
}

TEST(ResetPrefsScript, StartClearsOnlyTheFirstRunMarker) {
    TestWorld w;
    SettingsStore& store = w.engine().settings();
    RunFirstRunInitialisation(store);
    store.SetInt("playerMoney", 120);
    store.SetInt("ContadorBeta", 4);
    // This is a copy, so it keeps the state from before the script ran and can be edited into the
    // expected result.
    SettingsStore::Values before = store.values();
    w.CreateWith<ResetPrefsScript>("Reset");
    w.Frames(1);
    // The marker must still be there with the value 0. Removing the key would read the same
    // through GetInt but fail this comparison of whole maps.
    before["FirstHardcode"] = 0;
    EXPECT_EQ(store.values(), before) << "nothing else changes until the menu runs the initialisation";
}

TEST(ContadorMuertesBeta, ShowsTheStoredCounterOnTheFirstTextBelowIt) {
    struct Case {
        int stored;
        std::string text;
    };
    // The number is written without grouping, so 1234 stays "1234".
    const Case cases[] = {{0, "Contador de muertes de la beta: 0"},
                          {7, "Contador de muertes de la beta: 7"},
                          {1234, "Contador de muertes de la beta: 1234"}};
    for (const Case& c : cases) {
        TestWorld w;
        w.engine().settings().SetInt("ContadorBeta", c.stored);
        GameObject* panel = w.Create("Counter");
        GameObject* label = w.Create("Label", {}, panel);
        auto* text = label->AddComponent<UIText>();
        auto* other = w.Create("Second", {}, panel)->AddComponent<UIText>();
        // The script sits on the panel while both texts sit on children, the label created first.
        // It is added last, when both already exist.
        panel->AddComponent<contadormuertesbeta>();
        w.Frames(1);
        EXPECT_EQ(text->text, c.text);
        EXPECT_EQ(other->text, "") << "only the first text is written";
    }
}

TEST(ContadorMuertesBeta, ReadsZeroAfterAResetAndTheNextMenuStart) {
    TestWorld w;
    SettingsStore& store = w.engine().settings();
    RunFirstRunInitialisation(store);
    // The 9 survives the reset script, which touches only the marker. It is the initialisation
    // further down that brings the counter back to 0.
    store.SetInt("ContadorBeta", 9);
    w.CreateWith<ResetPrefsScript>("Reset");
    w.Frames(1);
    ASSERT_EQ(store.GetInt("FirstHardcode"), 0);
    // What the main menu does when it starts and finds the marker cleared.
    if (store.GetInt("FirstHardcode") == 0) RunFirstRunInitialisation(store);
    GameObject* o = w.Create("Counter");
    // Here the text is on the script's own object and not on a child, so the search has to include
    // that object.
    auto* text = o->AddComponent<UIText>();
    o->AddComponent<contadormuertesbeta>();
    w.Frames(1);
    EXPECT_EQ(text->text, "Contador de muertes de la beta: 0");
    EXPECT_EQ(store.GetInt("FirstHardcode"), 1);
}

}  // namespace
