/*
 * Tests what happens once a level ends: coins and results go into the settings, the parts of the
 * end screen appear one after another, and the menu is loaded. Most cases build a fixture, set the
 * coin text and the player's health, run a frame so that the screen picks up the text, and then
 * send "ActiveAllChildrens". Health 0 at that moment makes it a loss. Time is counted in frames,
 * 30 to the second, so the order and number of frames between checks are part of each test. The
 * portal case replaces the screen and the transition with probes that record messages.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "level/FinalHUDScript.h"
#include "level/portalScript.h"
#include "platform/core/SettingsStore.h"
#include "platform/render/WorldText.h"
#include "platform/ui/UIText.h"
#include "player/PlayerController.h"
#include "progress/GameKeys.h"
#include "support/MessageProbe.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* kWinTitle = "LEVEL COMPLETE";

// An end screen of level 2 with its title, coin line, ability panel and button, and a player.
struct EndFixture {
    // Declared first, so it exists before the constructor body creates objects in it. The pointers
    // below refer to those objects and do not own them.
    TestWorld w;
    PlayerController* player = nullptr;
    WorldText* coinText = nullptr;
    FinalHUDScript* hud = nullptr;
    GameObject *title, *money, *ability, *next, *nextLabel;

    EndFixture() {
        w.engine().settings().SetInt(GameKeys::kMaxHealth, 3);
        // The expected sums below start from these 40 coins.
        w.engine().settings().SetInt(GameKeys::kPlayerMoney, 40);
        GameObject* p = w.Create("Player");
        p->tag = "Player";
        player = p->AddComponent<PlayerController>();
        coinText = w.CreateWith<WorldText>("Coin text");
        coinText->text = "0$";
        GameObject* screen = w.Create("FinalHUD");
        hud = screen->AddComponent<FinalHUDScript>();
        title = Hidden("WinLose", screen);
        title->AddComponent<UIText>()->text = kWinTitle;
        money = Hidden("NewMoney", screen);
        money->AddComponent<UIText>();
        ability = Hidden("NewAbility", screen);
        next = Hidden("NextScene", screen);
        nextLabel = w.Create("Label", {}, next);
        nextLabel->AddComponent<UIText>();
        hud->WinLose = title;
        hud->NewMoney = money;
        hud->NewAbility = ability;
        hud->NextScene = next;
        hud->level = 2;
        // Lets the components start with all references set; tests change text, health or stored
        // keys after this point.
        w.Frames(1);
    }
    // The parts start switched off so that a test can see the screen turn each one on.
    GameObject* Hidden(const char* name, GameObject* parent) {
        GameObject* o = w.Create(name, {}, parent);
        o->SetActive(false);
        return o;
    }
    int Get(const std::string& key) { return w.engine().settings().GetInt(key); }
    std::string Title() { return title->GetComponent<UIText>()->text; }
};

TEST(EndScreen, FirstWinSavesCoinsKeyAndShowsThePanelOnSchedule) {
    EndFixture f;
    f.coinText->text = "37$";
    f.w.Frames(1);
    EXPECT_EQ(f.money->GetComponent<UIText>()->text, "Earned coins: 37$");
    // The coins, 40 + 37, and the win key are checked before another frame runs, so they must be
    // stored at once and not with the delayed panels.
    SendMessage(f.hud->gameObject(), "ActiveAllChildrens");
    EXPECT_EQ(f.Get("playerMoney"), 77);
    EXPECT_EQ(f.Get("Kill2"), 1);
    f.w.Frames(1);
    EXPECT_TRUE(f.title->activeSelf());
    EXPECT_EQ(f.Title(), kWinTitle) << "a win keeps the win title";
    // With the frame above this makes 12 frames, or 0.4 s. Each further 12 frames reach the next
    // step, and the part after it must still be off.
    f.w.Frames(11);
    EXPECT_TRUE(f.money->activeSelf()) << "0.4 s";
    EXPECT_FALSE(f.ability->activeSelf());
    f.w.Frames(12);
    EXPECT_TRUE(f.ability->activeSelf()) << "0.8 s";
    EXPECT_FALSE(f.next->activeSelf());
    f.w.Frames(12);
    EXPECT_TRUE(f.next->activeSelf()) << "1.2 s";
    EXPECT_EQ(f.nextLabel->GetComponent<UIText>()->text, "Go to main menu");
    EXPECT_EQ(f.Get("ContadorBeta"), 0);
}

TEST(EndScreen, SecondWinAddsCoinsWithoutThePanelUnlessCongratsIsSet) {
    for (bool congrats : {false, true}) {
        EndFixture f;
        // Stored after the fixture's first frame, so the earlier win has to be noticed when the
        // screen is raised, not remembered from the start.
        f.w.engine().settings().SetInt("Kill2", 1);
        f.hud->flagCongrats = congrats;
        f.coinText->text = "5$";
        f.w.Frames(1);
        SendMessage(f.hud->gameObject(), "ActiveAllChildrens");
        // 40 frames are about 1.33 s, past the last step at 1.2 s, so a panel still off now was
        // left out and not merely late.
        f.w.Frames(40);
        EXPECT_EQ(f.Get("playerMoney"), 45);
        EXPECT_EQ(f.ability->activeSelf(), congrats);
    }
}

TEST(EndScreen, LossShowsARandomLossTitleCountsTheDeathAndWritesNoKey) {
    std::set<std::string> titles(std::begin(FinalHUDScript::kLoseTitles),
                                 std::end(FinalHUDScript::kLoseTitles));
    // Building a set drops duplicates, so this also proves that all the titles differ.
    ASSERT_EQ(titles.size(), 18u);
    EndFixture f;
    f.player->health = 0;
    f.coinText->text = "12$";
    f.w.Frames(1);
    SendMessage(f.hud->gameObject(), "LoseRandomTitle");  // from the death, before the screen rises
    EXPECT_EQ(f.Title(), kWinTitle);
    SendMessage(f.hud->gameObject(), "ActiveAllChildrens");
    f.w.Frames(40);
    EXPECT_TRUE(titles.count(f.Title())) << f.Title();
    EXPECT_EQ(f.Get("ContadorBeta"), 1);
    EXPECT_EQ(f.Get("Kill2"), 0);
    // A loss still pays out what was collected: 40 + 12.
    EXPECT_EQ(f.Get("playerMoney"), 52);
    EXPECT_FALSE(f.ability->activeSelf());
}

TEST(EndScreen, LossCountAndCoinsStopAtTheLargestStoredNumber) {
    EndFixture f;
    f.w.engine().settings().SetInt("ContadorBeta", INT32_MAX);
    // Adding 12 would pass the limit by 7, so the sum has to be clamped.
    f.w.engine().settings().SetInt("playerMoney", INT32_MAX - 5);
    f.player->health = 0;
    f.coinText->text = "12$";
    f.w.Frames(1);
    SendMessage(f.hud->gameObject(), "ActiveAllChildrens");
    f.w.Frames(40);
    EXPECT_EQ(f.Get("ContadorBeta"), INT32_MAX) << "a loss past the largest count does not wrap to negative";
    EXPECT_EQ(f.Get("playerMoney"), INT32_MAX);
}

TEST(EndScreen, UnreadableCoinTextAddsNothing) {
    // The number needs digits and a closing "$": "12" lacks the sign. "-3$" would lower the total
    // to 37 if it were accepted.
    for (const char* text : {"", "$", "abc$", "12", "-3$"}) {
        EndFixture f;
        f.coinText->text = text;
        f.w.Frames(1);
        SendMessage(f.hud->gameObject(), "ActiveAllChildrens");
        EXPECT_EQ(f.Get("playerMoney"), 40) << "\"" << text << "\"";
    }
}

TEST(EndScreen, GoToLvlLoadsTheMenuAfterTheTransition) {
    EndFixture f;
    auto* transition = f.w.CreateWith<MessageProbe>("transitionController");
    f.hud->GoToLvl();
    EXPECT_TRUE(transition->Got("ActiveAnim 3"));
    // 68 frames are just under 2.27 s and the 69th reaches 2.3 s, so the scene must change on
    // exactly that frame.
    f.w.Frames(68);
    EXPECT_EQ(f.w.engine().pendingScene(), "");
    EXPECT_EQ(f.w.scene().name(), "Test");
    f.w.Frames(1);
    EXPECT_EQ(f.w.scene().name(), "Menu") << "2.3 s after the press";
}

TEST(Portal, DeathRunsTheLossTimeline) {
    TestWorld w;
    auto* hud = w.CreateWith<MessageProbe>("FinalHUD");
    auto* transition = w.CreateWith<MessageProbe>("transitionController");
    GameObject* effect = w.Create("PortalEffect");
    GameObject* stick = w.Create("Floating JoystickL");
    auto* portal = w.CreateWith<portalScript>("Succionador");
    portal->portalEffect = effect;
    // These references turn false once their object is destroyed, whereas the raw pointers could
    // not be tested after that.
    Ref<GameObject> effectRef(effect), stickRef(stick);
    w.Frames(1);
    SendMessage(portal->gameObject(), "PDF");
    EXPECT_TRUE(hud->Got("LoseRandomTitle"));
    w.Frames(1);
    EXPECT_FALSE(effectRef);
    // 1 + 59 frames make the 2 s up to the transition. From there 72 frames are 2.4 s and 3 more
    // make 2.5 s, so the controls must go before the screen rises.
    w.Frames(59);
    EXPECT_TRUE(transition->Got("ActiveAnim 1")) << "TransAnim 2 s after the death";
    w.Frames(72);
    EXPECT_FALSE(stickRef) << "controls removed 2.4 s later";
    EXPECT_FALSE(hud->Got("ActiveAllChildrens"));
    w.Frames(3);
    EXPECT_TRUE(hud->Got("ActiveAllChildrens")) << "screen raised 2.5 s after TransAnim";
}

}  // namespace
