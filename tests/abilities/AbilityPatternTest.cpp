// What the six ability buttons share: the unlock test, the press guard, the cooldown and its overlay.
#include <gtest/gtest.h>

#include <functional>

#include "abilities/FireRateUpScript.h"
#include "abilities/LifeStealScript.h"
#include "abilities/RollScript.h"
#include "abilities/VanishScript.h"
#include "abilities/allDirectionsScript.h"
#include "abilities/parryButtonScript.h"
#include "support/AbilityRig.h"

namespace {

// One ability seen through the pattern: how to add it, press it and read its cooldown.
struct Kind {
    const char* name;
    int unlockLevel;
    float fullCooldown;  // as set at start
    std::function<Component*(AbilityRig&)> add;
    std::function<void(Component*)> press;
    // Returns a reference and not a copy, so that a test can also set the cooldown, as the Cooling
    // case does.
    std::function<float&(Component*)> left;
    std::function<float&(Component*)> full;
};

// Builds a Kind from pointers to the members of T, which hides that the scripts name their press
// method and cooldown fields differently. The lambdas cast without a check, so a component may
// only be handed to the Kind whose add created it.
template <class T>
Kind Make(const char* name, int level, float full, void (T::*press)(), float T::*left, float T::*max) {
    return {name,
            level,
            full,
            [name](AbilityRig& r) -> Component* { return r.AddButton<T>(name); },
            [press](Component* c) { (static_cast<T*>(c)->*press)(); },
            [left](Component* c) -> float& { return static_cast<T*>(c)->*left; },
            [max](Component* c) -> float& { return static_cast<T*>(c)->*max; }};
}

// The numbers are the expected unlock level and full cooldown in seconds; the tests compare the
// scripts with them, so a changed cooldown has to be changed here too.
const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        Make<RollScript>("RollButton", 1, 3, &RollScript::SpeedUp, &RollScript::fireRateUpCD,
                         &RollScript::fireRateUpCDMAX),
        Make<FireRateUpScript>("FireRateButton", 2, 20, &FireRateUpScript::FireRateUp,
                               &FireRateUpScript::fireRateUpCD, &FireRateUpScript::fireRateUpCDMAX),
        Make<parryButtonScript>("ParryButton", 3, 10, &parryButtonScript::AbilityON, &parryButtonScript::CD,
                                &parryButtonScript::CDMAX),
        Make<LifeStealScript>("LifeStealButton", 4, 15, &LifeStealScript::AbilityON, &LifeStealScript::CD,
                              &LifeStealScript::CDMAX),
        Make<VanishScript>("VanishButton", 5, 25, &VanishScript::AbilityON, &VanishScript::CD,
                           &VanishScript::CDMAX),
        Make<allDirectionsScript>("AllDirectionsButton", 6, 15, &allDirectionsScript::AbilityON,
                                  &allDirectionsScript::CD, &allDirectionsScript::CDMAX),
    };
    return kinds;
}

// Needs a child named Shadow with an Image on it; there is no null check on the way.
Image* ShadowOf(Component* c) {
    return c->gameObject()->FindChild("Shadow")->GetComponent<Image>();
}

// All the other levels get the opposite state, so that a button reading the wrong key fails. For
// VanishButton not won, level 5 is open while 1 to 4 and 6 to 8 are won, and the button must still
// go.
TEST(AbilityPattern, AButtonIsThereOnlyOnceItsLevelHasBeenWon) {
    for (const Kind& k : Kinds()) {
        for (bool won : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (won ? " won" : " not won"));
            AbilityRig rig;
            rig.SetWon(k.unlockLevel, won);
            // The neighbouring levels do not count.
            for (int other = 1; other <= 8; ++other) {
                if (other != k.unlockLevel) rig.SetWon(other, !won);
            }
            // The button of a level not won is destroyed during the start, which would leave a
            // plain pointer dangling; the Ref reads null instead.
            Ref<GameObject> button = k.add(rig)->gameObject();
            rig.Start();
            EXPECT_EQ(button.get() != nullptr, won);
            EXPECT_EQ(rig.CountLive(k.name), won ? 1 : 0);
        }
    }
}

// No level is set as won here or in the tests below, so they count on the rig to have the
// abilities unlocked from the outset.
TEST(AbilityPattern, StartSetsTheFullCooldownAndTheButtonIsReady) {
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        AbilityRig rig;
        Component* c = k.add(rig);
        rig.Start();
        EXPECT_FLOAT_EQ(k.full(c), k.fullCooldown);
        EXPECT_EQ(k.left(c), 0);
        EXPECT_FLOAT_EQ(ShadowOf(c)->fillAmount, 0) << "ready: the overlay is empty";
    }
}

// One case lets the press through and three block it for a single reason each. A refused press
// must send no message and leave the cooldown exactly as it was.
TEST(AbilityPattern, APressIsRefusedWhilePausedAfterDeathAndDuringTheCooldown) {
    enum class Block { None, Paused, Dead, Cooling };
    for (const Kind& k : Kinds()) {
        for (Block b : {Block::None, Block::Paused, Block::Dead, Block::Cooling}) {
            SCOPED_TRACE(std::string(k.name) + " case " + std::to_string(static_cast<int>(b)));
            AbilityRig rig;
            Component* c = k.add(rig);
            rig.Start();
            if (b == Block::Paused) rig.w.time().timeScale = 0;
            if (b == Block::Dead) rig.pc->health = 0;
            // The smallest remainder has to block as well: a guard that rounded 0.05 to 0 would
            // let this press through.
            if (b == Block::Cooling) k.left(c) = 0.05f;  // the last tenth of a cooldown
            rig.log->Clear();
            k.press(c);
            const bool started = b == Block::None;
            EXPECT_EQ(rig.log->all().empty(), !started) << "a refused press sends nothing";
            if (started) {
                // The first tenth may be taken at once, so the roll may read 3 or 2.9 here; both
                // lie above 2.85.
                EXPECT_GT(k.left(c), k.fullCooldown - 0.15f);
            } else {
                EXPECT_EQ(k.left(c), b == Block::Cooling ? 0.05f : 0.0f);
            }
        }
    }
}

// For the 3 s roll: at 2.8 s the cooldown is still above 0 and a press changes nothing; at 3.2 s
// it is 0 and the next press starts it again.
TEST(AbilityPattern, TheCooldownRunsOutInTenthsAndThenThePressWorksAgain) {
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        AbilityRig rig;
        Component* c = k.add(rig);
        rig.Start();
        k.press(c);
        rig.w.Seconds(k.fullCooldown - 0.2f);
        EXPECT_GT(k.left(c), 0);
        const float before = k.left(c);
        k.press(c);
        EXPECT_EQ(k.left(c), before) << "a press shortly before the end is ignored";
        rig.w.Seconds(0.4f);
        // Taking 0.1 away again and again in floats need not land on 0, so the count-down has to
        // set the exact value at its end.
        EXPECT_EQ(k.left(c), 0) << "exactly 0 once the count-down has run";
        k.press(c);
        EXPECT_GT(k.left(c), k.fullCooldown - 0.15f) << "ready again";
    }
}

TEST(AbilityPattern, AnUnevenCooldownTakesWholeTenthsAndEndsAtExactlyZero) {
    AbilityRig rig;
    auto* boost = rig.AddButton<FireRateUpScript>("FireRateButton");
    rig.Start();
    // Set after the start, which would otherwise put the full 20 s back.
    boost->fireRateUpCDMAX = 2.55f;  // 26 steps of 0.1 s
    boost->FireRateUp();
    // Steps are taken at 0, 0.1 and so on up to 2.5 s, so all 26 are done: 2.55 - 2.6 = -0.05. The
    // reset to 0 follows a tenth later, at about 2.6 s.
    rig.w.Seconds(2.54f);
    EXPECT_NE(boost->fireRateUpCD, 0) << "the 26th step is still waiting";
    EXPECT_LT(boost->fireRateUpCD, 0.0f) << "26 tenths taken from 2.55 go below 0 before the final reset";
    rig.w.Seconds(0.1f);
    EXPECT_EQ(boost->fireRateUpCD, 0);
}

TEST(AbilityPattern, TheOverlayFollowsTheCooldownAndStandsStillInAPause) {
    AbilityRig rig;
    auto* roll = rig.AddButton<RollScript>("RollButton");
    rig.Start();
    Image* shadow = ShadowOf(roll);
    const Color dark = shadow->color;
    roll->SpeedUp();
    rig.w.Frames(1);
    // After one frame the first tenth is already gone: 2.9 / 3 is about 0.97, within the
    // tolerance.
    EXPECT_NEAR(shadow->fillAmount, 1, 0.05f) << "dark right after the press";
    EXPECT_EQ(shadow->color, dark);
    rig.w.Seconds(1.5f);
    EXPECT_NEAR(shadow->fillAmount, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(shadow->fillAmount, roll->fireRateUpCD / 3);
    rig.w.time().timeScale = 0;
    const float paused = shadow->fillAmount;
    // 90 frames would be 3 s of play, enough to end the whole cooldown if it ran on during the
    // pause.
    rig.w.Frames(90);
    EXPECT_FLOAT_EQ(shadow->fillAmount, paused) << "cooldowns stand still in a pause";
    roll->SpeedUp();
    EXPECT_FLOAT_EQ(shadow->fillAmount, paused);
    rig.w.time().timeScale = 1;
    // With the 1.5 s before the pause this makes about 3.1 s of running time, so the paused frames
    // were neither counted nor lost.
    rig.w.Seconds(1.6f);
    EXPECT_EQ(roll->fireRateUpCD, 0);
}

TEST(AbilityPattern, TheButtonFlashesOnceWhenItIsReadyAgain) {
    AbilityRig rig;
    auto* roll = rig.AddButton<RollScript>("RollButton");
    rig.Start();
    Image* shadow = ShadowOf(roll);
    const Color dark = shadow->color;
    roll->SpeedUp();
    // After 3 s the test goes on frame by frame, to stop on the very frame where the cooldown
    // reaches 0. The blip and the flash belong to the frame after it, so a longer wait would miss
    // the order.
    rig.w.Seconds(3.0f);
    while (roll->fireRateUpCD != 0) rig.w.Frames(1);
    EXPECT_EQ(rig.log->Count("AudioManager", "AbilityReady"), 0);
    rig.w.Frames(1);
    EXPECT_EQ(rig.log->Count("AudioManager", "AbilityReady"), 1) << "a soft blip says it is ready";
    EXPECT_FLOAT_EQ(shadow->fillAmount, 1) << "the whole button lights up";
    // The flash uses the same image as the overlay, recoloured from dark to bright.
    EXPECT_GT(shadow->color.r, 0.9f);
    EXPECT_GT(shadow->color.a, 0.3f);
    rig.w.Seconds(0.5f);
    // The dark colour must come back exactly, as the next cooldown is drawn with the same image.
    EXPECT_EQ(shadow->color, dark) << "and fades back to the plain button";
    EXPECT_FLOAT_EQ(shadow->fillAmount, 0);
    EXPECT_EQ(rig.log->Count("AudioManager", "AbilityReady"), 1) << "once";
}

}  // namespace
