// The six ability buttons as the level HUD ships them, pressed through the real UI: a touch, keys 1 to 6.
#include <gtest/gtest.h>

#include "abilities/FireRateUpScript.h"
#include "abilities/LifeStealScript.h"
#include "abilities/RollScript.h"
#include "abilities/VanishScript.h"
#include "abilities/allDirectionsScript.h"
#include "abilities/parryButtonScript.h"
#include "platform/ui/Image.h"
#include "player/PlayerController.h"
#include "progress/GameKeys.h"
#include "support/SceneHarness.h"

namespace {

// The joystick overrides name objects this text does not list, so the templates have to bring
// them. No ability button is wired here either: each one has to find the player by itself.
const char* const kLevel = R"({
  "objects": [
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
      "components": [{ "type": "Camera" }, { "type": "CameraShake" }] },
    { "name": "AudioManager" },
    { "template": "@Player", "position": [0, 0],
      "overrides": { "PlayerController": { "joystickL": "#Floating JoystickL", "joystickR": "#Fixed JoystickR" } } },
    { "template": "@LevelHUD" }
  ]
})";

struct ButtonCase {
    const char* button;
    const char* key;
    int level;
};
// Button, key and level run in step: the ability won on level n sits on key n. The tests rely on
// that when they unlock levels 1 to n and expect the first n buttons.
const ButtonCase kButtons[] = {{"RollButton", "1", 1},   {"FireRateButton", "2", 2},
                               {"ParryButton", "3", 3},  {"LifeStealButton", "4", 4},
                               {"VanishButton", "5", 5}, {"AllDirectionsButton", "6", 6}};

class AbilityButtons : public ::testing::Test {
protected:
    // Starts the fixture's scene with levels 1 to wonUpTo won. The first-run values go in first
    // because they write 0 to every Kill key and would wipe the wins; the wins have to be stored
    // before the load, as the buttons decide at their start whether they stay.
    void LoadLevel(int wonUpTo) {
        RunFirstRunInitialisation(h.settings());
        for (int n = 1; n <= wonUpTo; ++n) h.settings().SetInt(GameKeys::Kill(n), 1);
        h.UseSceneText("Level", kLevel);
        ASSERT_TRUE(h.Load("Level"));
        h.Frames(2);
    }
    // The cooldown left of the ability on that button.
    float Left(const char* button) {
        GameObject* o = h.Obj(button);
        // The scripts do not share one cooldown field: the first two call it fireRateUpCD and the
        // other four CD, so each type is tried in turn.
        if (auto* a = o->GetComponent<RollScript>()) return a->fireRateUpCD;
        if (auto* a = o->GetComponent<FireRateUpScript>()) return a->fireRateUpCD;
        if (auto* a = o->GetComponent<parryButtonScript>()) return a->CD;
        if (auto* a = o->GetComponent<LifeStealScript>()) return a->CD;
        if (auto* a = o->GetComponent<VanishScript>()) return a->CD;
        if (auto* a = o->GetComponent<allDirectionsScript>()) return a->CD;
        // ADD_FAILURE marks the test as failed but lets it run on; the ASSERT macros cannot be
        // used here because they return without a value.
        ADD_FAILURE() << "no ability on " << button;
        return 0;
    }

    SceneHarness h;
};

// Each count of wins gets its own harness, so no scene or setting carries over. With won = 2,
// Kill1 and Kill2 are 1: the roll and fire rate buttons must exist and the other four must not.
TEST_F(AbilityButtons, AFreshPlayerHasNoneAndEachWonLevelBringsOneMore) {
    for (int won = 0; won <= 6; ++won) {
        SCOPED_TRACE(won);
        SceneHarness fresh;
        RunFirstRunInitialisation(fresh.settings());
        for (int n = 1; n <= won; ++n) fresh.settings().SetInt(GameKeys::Kill(n), 1);
        fresh.UseSceneText("Level", kLevel);
        ASSERT_TRUE(fresh.Load("Level"));
        fresh.Frames(1);
        for (const ButtonCase& b : kButtons) EXPECT_EQ(fresh.Exists(b.button), b.level <= won) << b.button;
    }
}

// Twelve scenes, six buttons by two ways of pressing, each loaded anew because a press leaves its
// cooldown running.
TEST_F(AbilityButtons, KeysAndTouchesPressTheSameAbility) {
    for (const ButtonCase& b : kButtons) {
        for (bool touch : {false, true}) {
            SCOPED_TRACE(std::string(b.button) + (touch ? " touched" : " by key"));
            SceneHarness level;
            RunFirstRunInitialisation(level.settings());
            for (int n = 1; n <= 6; ++n) level.settings().SetInt(GameKeys::Kill(n), 1);
            level.UseSceneText("Level", kLevel);
            ASSERT_TRUE(level.Load("Level"));
            level.Frames(2);
            GameObject* o = level.Obj(b.button);
            auto* shadow = o->FindChild("Shadow")->GetComponent<Image>();
            EXPECT_FLOAT_EQ(shadow->fillAmount, 0);
            if (touch) {
                level.Tap(b.button);
            } else {
                level.Key(b.key);
            }
            // The roll has the shortest cooldown, 3 s, so even there a fill above 0.8 means that
            // more than 2.4 s are left: the press has only just been taken.
            EXPECT_GT(shadow->fillAmount, 0.8f) << "pressed: the overlay darkens the button";
            // The other buttons stay ready.
            for (const ButtonCase& other : kButtons) {
                // Comparing the pointers is enough, since both names come from the same entry of
                // kButtons when it is the same button.
                if (other.button == b.button) continue;
                auto* s = level.Obj(other.button)->FindChild("Shadow")->GetComponent<Image>();
                EXPECT_FLOAT_EQ(s->fillAmount, 0) << other.button;
            }
        }
    }
}

TEST_F(AbilityButtons, TheButtonsFindThePlayerAndItsWeaponThemselves) {
    LoadLevel(6);
    GameObject* player = h.Obj("Player");
    EXPECT_EQ(h.Get<RollScript>("RollButton")->player.get(), player);
    EXPECT_EQ(h.Get<parryButtonScript>("ParryButton")->player.get(), player);
    EXPECT_EQ(h.Get<FireRateUpScript>("FireRateButton")->weapon.get(),
              player->GetComponent<PlayerController>()->weapon.get());
    EXPECT_EQ(h.Get<allDirectionsScript>("AllDirectionsButton")->weapon.get(),
              player->GetComponent<PlayerController>()->weapon.get());
    // Key 3 is the parry button. Its shield must hang under the player, so that it moves along,
    // and must also be found by its path.
    h.Key("3");
    GameObject* shield = h.scene().Find("Parry Shield(Clone)");
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->parent(), player);
    EXPECT_EQ(h.scene().Find("Player/Parry Shield(Clone)"), shield);
}

TEST_F(AbilityButtons, APressDuringThePauseDoesNothing) {
    LoadLevel(1);
    // At 30 frames a second this is about 2.2 s, just past the time in which escape is refused.
    h.Frames(65);  // pausing is allowed after the first 2 s
    h.Key("escape");
    // Fatal on purpose: without a real pause the check below would test nothing.
    ASSERT_EQ(h.engine().time().timeScale, 0);
    h.Key("1");
    EXPECT_EQ(Left("RollButton"), 0);
    h.Key("escape");
    ASSERT_EQ(h.engine().time().timeScale, 1);
    h.Key("1");
    EXPECT_GT(Left("RollButton"), 2.5f) << "the same key works once the game runs again";
}

}  // namespace
