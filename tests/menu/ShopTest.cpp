// The shop screen of the shipped menu, used through its buttons as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "menu/MenuLogicScript.h"
#include "menu/RefusalShake.h"
#include "menu/ShopLook.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "progress/GameKeys.h"
#include "support/RectChecks.h"
#include "support/SceneHarness.h"

namespace {

// Compared exactly, alpha included, against the tint of locked items and of the untouched wheels.
constexpr Color kBlack{0, 0, 0, 1};

// Holds one menu with its own settings, plus short ways to read the shop by object name. Tests
// that need several starting states build further SceneHarness objects of their own and leave this
// one alone.
class Shop : public ::testing::Test {
protected:
    // The menu started with these stored values (after the first-run values), the shop opened.
    void Open(int coins, std::initializer_list<std::pair<std::string, int>> stored = {}) {
        // The order matters: first-run values, then the coins and the test's own values on top,
        // then the load. The menu opens the hats of won levels when it starts, so a win stored
        // after the load would come too late.
        RunFirstRunInitialisation(h.settings());
        h.settings().SetInt(GameKeys::kPlayerMoney, coins);
        for (const auto& [key, value] : stored) h.settings().SetInt(key, value);
        ASSERT_TRUE(h.Load("Menu"));
        h.Frames(100);  // the curtain opens
        h.Tap("shop");
        // Stops as soon as the slide is over. The limit of 120 frames keeps a slide that never
        // ends from hanging the test.
        for (int i = 0; i < 120 && menu()->working; ++i) h.Frames();
        ASSERT_TRUE(h.Obj("shopContainer")->activeInHierarchy());
    }
    MenuLogicScript* menu() { return h.Get<MenuLogicScript>("SlidePanel"); }
    int Stored(const std::string& key) { return h.settings().GetInt(key); }
    int Coins() { return Stored(GameKeys::kPlayerMoney); }
    // Asks for the whole chain of parents, so an item that is active itself but sits in a hidden
    // container counts as not shown. The object must exist, as the result of the lookup is not
    // checked.
    bool Shown(const std::string& name) { return h.Obj(name)->activeInHierarchy(); }
    // An item counts as black only when both the button's own image and its child "Image" are
    // black. A locked item with just one of them tinted fails.
    bool Black(const std::string& name) {
        return h.Get<Image>(name)->color == kBlack &&
               h.Obj(name)->FindChild("Image")->GetComponent<Image>()->color == kBlack;
    }
    std::string Text(const std::string& name) { return h.Get<UIText>(name)->text; }
    // Counts the purchase effects still alive in the scene, leaving out those already marked for
    // destruction.
    int Bursts() {
        int n = 0;
        for (const auto& o : h.scene().objects()) n += o->name == "BuyEffect(Clone)" && !o->destroyPending();
        return n;
    }
    // Weapon slot i (0..6) is the object "weapon" i+1.
    static std::string Slot(int i) { return "weapon" + std::to_string(i + 1); }
    // The helpers take the index used by the settings keys, counted from 0, while the object names
    // count from 1: Price(1) is "weaponPrice2" and belongs to GameKeys::Weapon(1).
    static std::string Price(int i) { return "weaponPrice" + std::to_string(i + 1); }
    static std::string Lock(int i) { return "weaponLock" + std::to_string(i + 1); }
    // Hats shift the same way: HatButton(3) is "HatButton4", stores 3 as the chosen hat and shows
    // "Hat4" on the preview.
    static std::string HatButton(int i) { return "HatButton" + std::to_string(i + 1); }

    SceneHarness h;
};

// The preview shows the player with the chosen weapon and hat inside its own panel: no weapon, however
// long, pokes out over the weapons panel beside it.
TEST_F(Shop, ThePreviewOfEveryWeaponAndHatStaysInItsPanel) {
    Open(0);
    const RectF panel = h.RectOf("PreviewPanel");
    // Leaves 12 on every side, hence 24 off the width and the height: a panel from 100 to 400
    // allows parts from 112 to 388.
    const RectF inner{panel.x + 12, panel.y + 12, panel.w - 24, panel.h - 24};
    // The parts are measured by name whether they are shown or not. With a fresh install only the
    // bow and Hat1 are visible, yet all seven weapons and thirteen hats get checked without being
    // chosen.
    std::vector<std::string> parts = {"body", "bow", "revolver", "p90", "shotgun", "m4", "sniper", "rpg"};
    for (int i = 1; i <= 13; ++i) parts.push_back("Hat" + std::to_string(i));
    for (const std::string& part : parts) {
        const RectF r = h.RectOf(part);
        EXPECT_TRUE(Covers(inner, r)) << part << " at " << r.x << ".." << r.x + r.w << ", panel inside "
                                      << inner.x << ".." << inner.x + inner.w;
    }
    EXPECT_FALSE(Overlaps(h.RectOf("sniper"), h.RectOf("WeaponsPanel")));
}

TEST_F(Shop, AFreshInstallOwnsTheBowTheCapAndThreeHealth) {
    Open(0);
    EXPECT_FALSE(Black(Slot(0)));
    EXPECT_FALSE(Shown(Lock(0)));
    EXPECT_FALSE(Shown(Price(0)));
    EXPECT_TRUE(Shown("bow")) << "the chosen weapon on the preview";
    EXPECT_TRUE(Shown(Price(1))) << "the next weapon shows its price";
    EXPECT_TRUE(Black(Slot(1)));
    // Starts at 2 because slot 1 is the next one for sale and the only one with a price. The slots
    // after it show a lock and no price.
    for (int i = 2; i < 7; ++i) {
        EXPECT_TRUE(Black(Slot(i))) << i;
        EXPECT_TRUE(Shown(Lock(i))) << i;
        EXPECT_FALSE(Shown(Price(i))) << "no price beyond the next one: " << i;
    }
    EXPECT_FALSE(Black(HatButton(0)));
    EXPECT_TRUE(Shown("Hat1"));
    for (int i = 1; i < 13; ++i) {
        EXPECT_TRUE(Black(HatButton(i))) << i;
        EXPECT_TRUE(Shown("hatLock" + std::to_string(i + 1))) << i;
    }
    // The objects vorn1 to vorn6 follow the maximum health: with 3 stored, the first three are
    // shown and the rest hidden.
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(Shown("vorn" + std::to_string(n)), n <= 3) << n;
    // The expected price comes from the menu's own field, so a change of price does not break the
    // test.
    EXPECT_EQ(Text("lifePrice"), std::to_string(menu()->lifePrice3) + "$");
    EXPECT_EQ(Text("CoinText"), "0$");
}

TEST_F(Shop, WeaponsAreBoughtInOrderAtTheirLabelsPricesAndChosenByASecondPress) {
    Open(10000);
    h.Get<UIText>(Price(1))->text = "77$";  // the label decides the price
    // Slot 1 is not owned yet, so a press on slot 2 must do nothing, however many coins there are.
    h.Tap(Slot(2));
    EXPECT_EQ(Stored(GameKeys::Weapon(2)), 0) << "not the next one: nothing";
    EXPECT_EQ(Coins(), 10000);
    h.Tap(Slot(1));
    EXPECT_EQ(Stored(GameKeys::Weapon(1)), 1);
    EXPECT_EQ(Coins(), 10000 - 77);
    EXPECT_EQ(Text("CoinText"), std::to_string(10000 - 77) + "$");
    EXPECT_EQ(Bursts(), 1);
    EXPECT_FALSE(Black(Slot(1)));
    EXPECT_FALSE(Shown(Price(1)));
    EXPECT_TRUE(Shown(Price(2))) << "the following weapon is next";
    EXPECT_EQ(Stored(GameKeys::kPlayerWeapon), 0) << "buying does not choose";
    EXPECT_TRUE(Shown("bow"));
    // The same button now acts on an owned weapon, so it chooses instead of buying: the stored
    // weapon turns to 1 and the coins stay at 9923.
    h.Tap(Slot(1));
    EXPECT_EQ(Stored(GameKeys::kPlayerWeapon), 1);
    EXPECT_TRUE(Shown("revolver"));
    EXPECT_FALSE(Shown("bow"));
    EXPECT_EQ(Coins(), 10000 - 77) << "choosing an owned weapon is free";
    h.Tap(Slot(0));
    EXPECT_EQ(Stored(GameKeys::kPlayerWeapon), 0);
}

TEST_F(Shop, APurchaseNeedsTheWholePriceAndExactlyEnoughLeavesNothing) {
    // The price is 60, so the rounds start with 59 coins (refused, all 59 kept) and with 60
    // (bought, 0 left).
    for (int shortBy : {1, 0}) {
        SCOPED_TRACE(shortBy);
        // Each round gets its own harness, so neither the coins nor a weapon bought in one round
        // reach the next.
        SceneHarness fresh;
        RunFirstRunInitialisation(fresh.settings());
        fresh.settings().SetInt(GameKeys::kPlayerMoney, 60 - shortBy);
        ASSERT_TRUE(fresh.Load("Menu"));
        fresh.Frames(100);
        fresh.Tap("shop");
        fresh.Frames(40);
        // Fixes the price the numbers above are built on. If the shipped label changes, the test
        // stops here and does not fail on the coins further down.
        ASSERT_EQ(fresh.Get<UIText>(Price(1))->text, "60$");
        fresh.Tap(Slot(1));
        EXPECT_EQ(fresh.settings().GetInt(GameKeys::Weapon(1)), shortBy ? 0 : 1);
        EXPECT_EQ(fresh.settings().GetInt(GameKeys::kPlayerMoney), shortBy ? 59 : 0);
        EXPECT_EQ(fresh.Exists("BuyEffect(Clone)"), shortBy == 0) << "a refused purchase shows nothing";
    }
}

TEST_F(Shop, ABrokenPriceLabelSellsNothingAndSaysWhichLabel) {
    // In turn: letters for a number, no number at all, an empty label, a number without its "$",
    // and a negative price. A million coins rule out lack of money as the reason for the refusal.
    for (const char* label : {"abc$", "$", "", "12", "-5$"}) {
        SCOPED_TRACE(label);
        SceneHarness fresh;
        RunFirstRunInitialisation(fresh.settings());
        fresh.settings().SetInt(GameKeys::kPlayerMoney, 1000000);
        ASSERT_TRUE(fresh.Load("Menu"));
        fresh.Frames(100);
        fresh.Tap("shop");
        fresh.Frames(40);
        LogCapture log;
        fresh.Get<UIText>(Price(1))->text = label;
        fresh.Tap(Slot(1));
        EXPECT_EQ(fresh.settings().GetInt(GameKeys::Weapon(1)), 0);
        EXPECT_EQ(fresh.settings().GetInt(GameKeys::kPlayerMoney), 1000000);
    }
    // The warning is checked apart from the presses: the button's function is called directly,
    // after one frame and with the shop still closed.
    SceneHarness once;
    RunFirstRunInitialisation(once.settings());
    ASSERT_TRUE(once.Load("Menu"));
    once.Frames(1);
    LogCapture log;  // the innermost capture sees the warnings
    once.Get<UIText>(Price(1))->text = "ten$";
    once.Get<MenuLogicScript>("SlidePanel")->WeaponButtonFunction(1);
    ASSERT_FALSE(log.warnings().empty());
    // Weapon index 1 reads the label "weaponPrice2", so the warning has to use the object's name
    // and not the index.
    EXPECT_NE(log.warnings().back().find("weaponPrice2"), std::string::npos) << log.warnings().back();
}

TEST_F(Shop, TheNextWeaponsLockTellsWhetherItIsAffordable) {
    // One coin below the price of 60. The second harness below holds exactly 60, which already
    // counts as affordable.
    Open(59);
    EXPECT_EQ(h.Get<Image>(Lock(1))->color, (Color{1, 1, 1, 1})) << "white when short of coins";
    SceneHarness rich;
    RunFirstRunInitialisation(rich.settings());
    rich.settings().SetInt(GameKeys::kPlayerMoney, 60);
    ASSERT_TRUE(rich.Load("Menu"));
    // One frame is enough: the lock gets its colour even while the shop is closed.
    rich.Frames(1);
    // Compared with the label's colour and not with a fixed one, so the two may be restyled
    // together.
    EXPECT_EQ(rich.Get<Image>(Lock(1))->color, rich.Get<UIText>(Price(1))->color)
        << "the price's colour when affordable";
}

TEST_F(Shop, TheLastWeaponIsTheEndOfTheRow) {
    // The first-run values give weapon 0 and these give 1 to 5, which leaves index 6, the last
    // slot, as the next one for sale.
    Open(100000, {{GameKeys::Weapon(1), 1},
                  {GameKeys::Weapon(2), 1},
                  {GameKeys::Weapon(3), 1},
                  {GameKeys::Weapon(4), 1},
                  {GameKeys::Weapon(5), 1}});
    EXPECT_TRUE(Shown(Price(6)));
    h.Tap(Slot(6));
    EXPECT_EQ(Stored(GameKeys::Weapon(6)), 1);
    // Index 6 ends the row, so buying it must not leave a value for a weapon after it.
    EXPECT_EQ(Stored("weapon7"), 0);
    h.Tap(Slot(6));
    EXPECT_EQ(Stored(GameKeys::kPlayerWeapon), 6);
    EXPECT_TRUE(Shown("rpg"));
}

TEST_F(Shop, WonLevelsOpenTheirHatsAtMenuStartAndOnlyOpenHatsCanBeWorn) {
    Open(0, {{GameKeys::Kill(1), 1}, {GameKeys::Kill(3), 1}, {GameKeys::Kill(8), 1}});
    for (int i = 1; i <= 12; ++i) {
        // Winning level i opens hat i. Only 1, 3 and 8 were won here, so the others up to 12 must
        // stay closed and black.
        const bool open = i == 1 || i == 3 || i == 8;
        EXPECT_EQ(Stored(GameKeys::Hat(i)), open ? 1 : 0) << i;
        EXPECT_EQ(Black(HatButton(i)), !open) << i;
    }
    h.Tap(HatButton(5));
    EXPECT_EQ(Stored(GameKeys::kPlayerHat), 0) << "a locked hat does nothing";
    h.Tap(HatButton(3));
    EXPECT_EQ(Stored(GameKeys::kPlayerHat), 3);
    // The stored hat 3 is the fourth object, "Hat4", and it takes the place of "Hat1" on the
    // preview.
    EXPECT_TRUE(Shown("Hat4"));
    EXPECT_FALSE(Shown("Hat1"));
}

TEST_F(Shop, ColoursAreFreeAndStoredAtOnce) {
    Open(0);
    // Each colour differs from the one before it, so every round has to store a new value. With 0
    // coins, any charge would show.
    for (int c : {5, 8, 1}) {
        h.Tap("color" + std::to_string(c));
        EXPECT_EQ(Stored(GameKeys::kPlayerColor), c);
        EXPECT_EQ(h.Get<Image>("body")->color, h.Get<Image>("color" + std::to_string(c))->color);
    }
    EXPECT_EQ(Coins(), 0);
}

TEST_F(Shop, MaximumHealthRisesOnePointAtATimeToSixAtRisingPrices) {
    Open(5000);
    // Each price is named after the health it starts from: lifePrice3 buys the step from 3 to 4,
    // lifePrice4 the next, and lifePrice5 the last one to 6.
    const int prices[] = {menu()->lifePrice3, menu()->lifePrice4, menu()->lifePrice5};
    EXPECT_LT(prices[0], prices[1]);
    EXPECT_LT(prices[1], prices[2]);
    int coins = 5000;
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(Text("lifePrice"), std::to_string(prices[step]) + "$");
        h.Tap("BuyLifeButton");
        coins -= prices[step];
        // Step 0 ends at 4 and step 2 at 6, and the number of vorn objects shown follows the same
        // count.
        EXPECT_EQ(Stored(GameKeys::kMaxHealth), 4 + step);
        EXPECT_EQ(Coins(), coins);
        for (int n = 1; n <= 6; ++n) EXPECT_EQ(Shown("vorn" + std::to_string(n)), n <= 4 + step) << n;
    }
    EXPECT_EQ(Text("lifePrice"), "MAX LEVEL");
    // At 6 the label shows no price any more, and a further press must take no coins and add no
    // health.
    h.Tap("BuyLifeButton");
    EXPECT_EQ(Stored(GameKeys::kMaxHealth), 6);
    EXPECT_EQ(Coins(), coins);
}

TEST_F(Shop, HealthIsRefusedWhenShortOfCoins) {
    Open(10);
    h.Tap("BuyLifeButton");
    EXPECT_EQ(Stored(GameKeys::kMaxHealth), 3);
    EXPECT_EQ(Coins(), 10);
}

// Presses on the wheels until they show `digits`.
void Dial(SceneHarness& h, const std::string& digits) {
    // Turns the five wheels one after another, each until its digit matches. Ten presses are a
    // full turn, so the limit only matters if a wheel never shows the digit. The text needs at
    // least five characters, since substr throws when its start lies past the end.
    for (int w = 0; w < 5; ++w) {
        const std::string name = "number" + std::to_string(w + 1);
        for (int i = 0; i < 10 && h.Get<UIText>(name + "/Digit")->text != digits.substr(w, 1); ++i)
            h.Tap(name);
    }
}

TEST_F(Shop, TheSecretCombinationHeldForThreeSecondsOpensHatsNineToTwelve) {
    Open(0);
    Dial(h, MenuLogicScript::kSecretCombination);
    // 80 frames end short of the three seconds and the 20 after them go past, so the unlock has to
    // fall in between.
    h.Frames(80);
    EXPECT_EQ(Stored(GameKeys::Hat(9)), 0) << "not before 3 s";
    h.Frames(20);
    for (int i = 9; i <= 12; ++i) {
        EXPECT_EQ(Stored(GameKeys::Hat(i)), 1) << i;
        // Hat index i has its lock at i + 1, so hats 9 to 12 clear "hatLock10" to "hatLock13".
        EXPECT_FALSE(Shown("hatLock" + std::to_string(i + 1))) << i;
        EXPECT_EQ(h.Get<Image>(HatButton(i))->color, (Color{1, 235.0f / 255, 4.0f / 255, 1}));
    }
    // Index 12 is the last hat, so the unlock must not store anything for 13.
    EXPECT_EQ(Stored(GameKeys::Hat(13)), 0);
    EXPECT_TRUE(Shown("SecretsUnlockMessage"));
    // The wheel's own colour tells a finished unlock from an unfinished one; in the broken attempt
    // of the next test it is still black.
    EXPECT_EQ(h.Get<Image>("number1")->color, (Color{0, 0.5f, 0, 1}));
    h.Tap(HatButton(12));
    EXPECT_EQ(Stored(GameKeys::kPlayerHat), 12);
}

TEST_F(Shop, TouchingAWheelWithinTheThreeSecondsCancelsTheUnlock) {
    Open(0);
    const std::string code = MenuLogicScript::kSecretCombination;
    Dial(h, code);
    // The wait is cut in the middle. Had the timer kept running from the dialling, the 45 frames
    // here and the 60 below, 105 without the taps, would be enough to unlock. Counted from the
    // last press, only 60 have passed, and the final 40 complete the time.
    h.Frames(45);
    // Once round the first wheel: ten presses bring it back to the same digit.
    for (int i = 0; i < 10; ++i) h.Tap("number1");
    ASSERT_EQ(h.Get<UIText>("number1/Digit")->text, code.substr(0, 1));
    h.Frames(60);
    EXPECT_EQ(Stored(GameKeys::Hat(9)), 0) << "the 3 s start again at every press";
    h.Frames(40);
    EXPECT_EQ(Stored(GameKeys::Hat(9)), 1) << "held 3 s after the last press";
    // The second half leaves the wheel on a wrong digit, where the first half came back to the
    // right one. It uses a new harness because the first one already has the hats.
    SceneHarness other;
    RunFirstRunInitialisation(other.settings());
    ASSERT_TRUE(other.Load("Menu"));
    other.Frames(100);
    other.Tap("shop");
    other.Frames(40);
    Dial(other, code);
    other.Frames(45);
    other.Tap("number2");
    // Longer than the full wait, so the hat stays closed because the combination is wrong and not
    // because time is short.
    other.Frames(120);
    EXPECT_EQ(other.settings().GetInt(GameKeys::Hat(9)), 0) << "the combination was broken in time";
    EXPECT_EQ(other.Get<Image>("number1")->color, kBlack);
}

TEST_F(Shop, AWheelCountsNineToZero) {
    Open(0);
    // Nine presses reach 9 only because a wheel starts at 0; the tenth wraps round to 0 again.
    for (int i = 0; i < 9; ++i) h.Tap("number3");
    EXPECT_EQ(h.Get<UIText>("number3/Digit")->text, "9");
    h.Tap("number3");
    EXPECT_EQ(h.Get<UIText>("number3/Digit")->text, "0");
}

// A press the shop refuses shakes what refused it and sounds a "no", and changes nothing stored.
TEST_F(Shop, ARefusedPressShakesWhatRefusedAndSaysNo) {
    // Names the object pressed and the object that must shake. They differ when coins are short,
    // where the price shakes; for a wrong order or a locked hat the button itself does.
    struct Case {
        const char* what;
        int coins;
        std::string press;
        std::string shaken;
    };
    const Case cases[] = {{"a weapon short of coins", 10, Slot(1), Price(1)},
                          {"health short of coins", 10, "BuyLifeButton", "lifePrice"},
                          {"a weapon not next in the row", 5000, Slot(4), Slot(4)},
                          {"a locked hat", 5000, HatButton(5), HatButton(5)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneHarness fresh;
        AudioClip no;
        no.name = "refuse";
        no.samples.assign(4410, 0.1f);
        // The clip goes into the library before the menu loads, under the name looked for below,
        // and its 4410 samples give it a length to play.
        fresh.engine().service<AudioSystem>()->library().Add(std::move(no));
        RunFirstRunInitialisation(fresh.settings());
        fresh.settings().SetInt(GameKeys::kPlayerMoney, c.coins);
        ASSERT_TRUE(fresh.Load("Menu"));
        fresh.Frames(100);
        fresh.Tap("shop");
        fresh.Frames(40);
        // Taken before the press, once the shop has settled, as this is the place the shake must
        // return to.
        const Vec2 home = fresh.Get<UIRect>(c.shaken)->anchoredPosition;
        fresh.Tap(c.press);
        // Looked up after the press, because an object that has refused nothing has no
        // RefusalShake.
        auto* shake = fresh.Get<RefusalShake>(c.shaken);
        ASSERT_NE(shake, nullptr);
        EXPECT_TRUE(shake->shaking());
        const std::vector<std::string> heard = fresh.Get<AudioSource>("MENUSOUND")->oneShotClips();
        EXPECT_NE(std::find(heard.begin(), heard.end(), "refuse"), heard.end()) << "the refusal is heard";
        // After 4 frames the shake is still under way, and the 30 after them take it past its end.
        fresh.Frames(4);
        EXPECT_NE(fresh.Get<UIRect>(c.shaken)->anchoredPosition.x, home.x) << "it moves while shaking";
        fresh.Frames(30);
        EXPECT_FALSE(shake->shaking());
        // An exact comparison on purpose: the shake has to put the saved position back, since a
        // small remainder would add up over many refusals.
        EXPECT_EQ(fresh.Get<UIRect>(c.shaken)->anchoredPosition, home) << "and comes back to its place";
        EXPECT_EQ(fresh.settings().GetInt(GameKeys::kPlayerMoney), c.coins);
        EXPECT_EQ(fresh.settings().GetInt(GameKeys::kMaxHealth), 3);
        // Starts at 1 because weapon 0 is owned from the first run.
        for (int i = 1; i < 7; ++i) EXPECT_EQ(fresh.settings().GetInt(GameKeys::Weapon(i)), 0);
        EXPECT_FALSE(fresh.Exists("BuyEffect(Clone)"));
    }
}

TEST_F(Shop, APurchaseThatGoesThroughIsNotRefused) {
    Open(5000);
    h.Tap(Slot(1));
    EXPECT_EQ(Stored(GameKeys::Weapon(1)), 1);
    // The component itself is missing, not just at rest, so an accepted purchase must not add one.
    EXPECT_EQ(h.Get<RefusalShake>(Price(1)), nullptr) << "nothing shook";
}

// Locked items keep their black silhouette, now ringed by an outline, and say what opens them.
TEST_F(Shop, LockedItemsShowTheirOutlineAndWhatOpensThem) {
    // The win on level 3 is what makes the HatButton(3) row below an open hat.
    Open(0, {{GameKeys::Kill(3), 1}});
    struct Case {
        std::string button;
        bool outlined;
        std::string caption;
    };
    // A locked weapon names the one before it in the row: index 2 waits for the revolver at index
    // 1. Hats 1 to 8 name the level that opens them and hats 9 to 12 the code. Open items have no
    // outline and no caption.
    const Case cases[] = {{Slot(0), false, ""},
                          {Slot(1), true, ""},  // the next one shows its price instead
                          {Slot(2), true, "AFTER REVOLVER"},
                          {Slot(3), true, "AFTER P90"},
                          {Slot(6), true, "AFTER SNIPER"},
                          {HatButton(0), false, ""},
                          {HatButton(1), true, "WIN 1"},
                          {HatButton(3), false, ""},  // level 3 won: its hat is open
                          {HatButton(8), true, "WIN 8"},
                          {HatButton(9), true, "CODE"},
                          {HatButton(12), true, "CODE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        GameObject* button = h.Obj(c.button);
        GameObject* outline = button->FindChild("Outline");
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ(outline->activeSelf(), c.outlined);
        EXPECT_EQ(shop_look::CaptionOf(button), c.caption);
        const auto& kids = button->children();
        // Gives a child's place in the button's list. Children are drawn in list order, so the
        // lower index lies behind.
        const auto at = [&](const GameObject* o) {
            return std::find(kids.begin(), kids.end(), o) - kids.begin();
        };
        EXPECT_LT(at(outline), at(button->FindChild("Image"))) << "drawn behind the picture";
    }
    EXPECT_TRUE(Black(Slot(2))) << "the silhouette stays black";
}

TEST_F(Shop, BuyingAndUnlockingTakeTheOutlineAway) {
    Open(5000);
    // Buying index 1 moves the offer on by one: slot 2 swaps its caption for a price but keeps its
    // outline, being still unowned, while slot 3 still waits for the P90.
    h.Tap(Slot(1));
    EXPECT_FALSE(h.Obj(Slot(1))->FindChild("Outline")->activeSelf());
    EXPECT_EQ(shop_look::CaptionOf(h.Obj(Slot(2))), "") << "the next one now shows its price";
    EXPECT_TRUE(h.Obj(Slot(2))->FindChild("Outline")->activeSelf());
    EXPECT_EQ(shop_look::CaptionOf(h.Obj(Slot(3))), "AFTER P90");
}

TEST_F(Shop, TheChosenColourIsMarkedAndTheMarkFollowsTheChoice) {
    Open(0, {{GameKeys::kPlayerColor, 3}});
    // Searches the scene afresh on every call and counts only visible marks, so a second mark left
    // on the old colour would show up as a size of 2.
    auto marks = [&] {
        std::vector<GameObject*> found;
        for (const auto& o : h.scene().objects())
            if (o->name == "ChosenMark" && o->activeInHierarchy()) found.push_back(o.get());
        return found;
    };
    ASSERT_EQ(marks().size(), 1u);
    EXPECT_EQ(marks()[0]->parent(), h.Obj("color3"));
    h.Tap("color6");
    ASSERT_EQ(marks().size(), 1u) << "one mark, moved";
    EXPECT_EQ(marks()[0]->parent(), h.Obj("color6"));
    // The mark must cover the whole swatch, so it has to be at least as large as the swatch.
    EXPECT_TRUE(Covers(h.RectOf("ChosenMark"), h.RectOf("color6"))) << "a ring around the swatch";
}

// Every weapon slot and hat button sits inside its panel, clear of the frame.
TEST_F(Shop, EverySlotSitsInsideItsPanel) {
    Open(0);
    struct Case {
        std::string panel;
        std::vector<std::string> buttons;
    };
    Case weapons{"WeaponsPanel", {}}, hats{"HatsPanel", {}};
    for (int i = 0; i < 7; ++i) weapons.buttons.push_back(Slot(i));
    for (int i = 0; i < 13; ++i) hats.buttons.push_back(HatButton(i));
    for (const Case& c : {weapons, hats}) {
        const RectF p = h.RectOf(c.panel);
        // Takes 8 from every side, so the width and the height lose 16.
        const RectF inner{p.x + 8, p.y + 8, p.w - 16, p.h - 16};  // the frame and a margin
        for (const std::string& b : c.buttons)
            EXPECT_TRUE(Covers(inner, h.RectOf(b))) << b << " pokes into " << c.panel << "'s frame";
        const RectF first = h.RectOf(c.buttons.front());
        // The right edge is the furthest one of all the buttons, which holds even if the last
        // button in the list is not the rightmost.
        float right = 0;
        for (const std::string& b : c.buttons) right = std::max(right, h.RectOf(b).x + h.RectOf(b).w);
        // Compares the gap left of the first button with the gap right of the furthest one. Gaps
        // of 20 and 23 pass, 20 and 25 do not.
        EXPECT_NEAR(first.x - p.x, p.x + p.w - right, 4) << c.panel << ": the row is centred";
    }
}

}  // namespace
