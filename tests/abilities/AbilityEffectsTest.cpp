// What each ability does to the player, its weapon, the camera and the sound, and for how long.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "abilities/FireRateUpScript.h"
#include "abilities/LifeStealScript.h"
#include "abilities/RollScript.h"
#include "abilities/VanishScript.h"
#include "abilities/allDirectionsScript.h"
#include "abilities/parryButtonScript.h"
#include "platform/ui/Joystick.h"
#include "support/AbilityRig.h"

namespace {

using Messages = std::vector<std::string>;

// The effect copy on the player, or null.
GameObject* EffectOn(AbilityRig& rig) {
    for (GameObject* child : rig.player->children()) {
        // Destruction is deferred, so a removed copy can still be listed among the children;
        // skipping pending ones makes null mean that the effect is gone.
        if (child->name == "Glow(Clone)" && !child->destroyPending()) return child;
    }
    return nullptr;
}

// Follows one press through three separate clocks: the colour fringe and the glow end at 2.5 s,
// the weapon's faster fire at 3 s, and the faded glow object is removed at 3.5 s.
TEST(FireRateBoost, TheWeaponFiresThreeTimesAsFastUnderAGlowAndAColourFringe) {
    AbilityRig rig;
    auto* boost = rig.AddButton<FireRateUpScript>("FireRateButton");
    rig.Start();
    ASSERT_EQ(boost->weapon.get(), rig.pc->weapon.get()) << "the weapon is taken 0.01 s after start";
    // Drops whatever was sent during start, so the exact comparisons below see only the messages
    // of the press.
    rig.log->Clear();
    boost->FireRateUp();
    EXPECT_EQ(rig.log->To("AudioManager"), Messages{"PowerUP"});
    EXPECT_EQ(rig.log->Values("Main Camera", "SetAberation"), Messages{"true"});
    EXPECT_EQ(rig.log->Values("Weapon(Clone)", "FireRateUp"), Messages{"3"});
    EXPECT_FLOAT_EQ(rig.weapon()->cooldownMAX, 10) << "30 frames between shots become 10";
    EXPECT_TRUE(boost->rapidisimo);
    ASSERT_NE(EffectOn(rig), nullptr);
    rig.w.Frames(1);
    EXPECT_TRUE(EffectOn(rig)->GetComponent<ParticleSystem>()->isEmitting());
    EXPECT_EQ(EffectOn(rig)->position(), rig.player->position());

    // With the single frame above, about 2.43 s have passed, just short of the 2.5 s switch; the
    // next step lands just after it, at about 2.63 s.
    rig.w.Seconds(2.4f);
    EXPECT_EQ(rig.log->Values("Main Camera", "SetAberation"), Messages{"true"});
    rig.w.Seconds(0.2f);  // half of the 5 s duration has passed
    EXPECT_EQ(rig.log->Values("Main Camera", "SetAberation"), (Messages{"true", "false"}));
    EXPECT_FALSE(EffectOn(rig)->GetComponent<ParticleSystem>()->isEmitting()) << "the glow fades out";
    EXPECT_TRUE(boost->rapidisimo);
    // About 3.13 s: past the weapon's 3 s, but before the glow's removal at 3.5 s.
    rig.w.Seconds(0.5f);
    EXPECT_FLOAT_EQ(rig.weapon()->cooldownMAX, 30) << "the weapon's own 3 s are over";
    rig.w.Seconds(0.5f);
    EXPECT_FALSE(boost->rapidisimo);
    EXPECT_EQ(EffectOn(rig), nullptr) << "the glow is removed 1 s after it stopped";
}

TEST(Roll, FiveTimesTheSpeedForATenthOfASecondWithAFullFlash) {
    AbilityRig rig;
    auto* roll = rig.AddButton<RollScript>("RollButton");
    rig.Start();
    EXPECT_FLOAT_EQ(roll->fireRateDuration, 0.1f);
    rig.log->Clear();
    float speedInPress = 0;
    // The speed is read inside the press as well as after the frame, which shows that it rises at
    // once and that the rest of the frame does not undo it.
    rig.w.PressFrame([&] {
        roll->SpeedUp();
        speedInPress = rig.pc->moveSpeed;
    });
    EXPECT_EQ(rig.log->To("AudioManager"), Messages{"dashh"});
    EXPECT_EQ(rig.log->To("Main Camera"), (Messages{"SetAberation", "SetAberationValue"}));
    EXPECT_FLOAT_EQ(speedInPress, 5);
    EXPECT_FLOAT_EQ(rig.pc->moveSpeed, 5) << "the frame of the press walks fast";
    rig.w.Frames(1);
    EXPECT_FLOAT_EQ(rig.pc->moveSpeed, 5);
    rig.w.Frames(1);
    EXPECT_FLOAT_EQ(rig.pc->moveSpeed, 1) << "back to the scene's speed after three frames, 0.1 s";
    EXPECT_EQ(rig.log->Values("Main Camera", "SetAberation"), Messages{"true"});
    // About 0.4 s after the press. The fringe ends in this stretch, after the speed is already
    // back to normal.
    rig.w.Seconds(0.3f);
    EXPECT_EQ(rig.log->Values("Main Camera", "SetAberation"), (Messages{"true", "false"}));
    ASSERT_NE(EffectOn(rig), nullptr) << "the trail stays a while to fade";
    // Long enough for the trail to have been removed, without fixing the exact moment.
    rig.w.Seconds(11);
    EXPECT_EQ(EffectOn(rig), nullptr);
}

TEST(Roll, TheDashCarriesThePlayerFurtherAlongTheStick) {
    // Exactly three frames at five times the speed, 2.5 units a frame instead of 0.5 at full deflection
    // (the physics lets a body move at most 2 units a step).
    constexpr float kWalkStep = 0.5f;
    AbilityRig rig(true);
    auto* roll = rig.AddButton<RollScript>("RollButton");
    rig.Start();
    rig.pc->joystickL->SetInput({1, 0});
    // Walking starts before the first position is taken, so the measured steps do not include the
    // start from rest.
    rig.w.Frames(3);
    std::vector<float> steps;
    float x = rig.player->position().x;
    auto step = [&] {
        steps.push_back(rig.player->position().x - x);
        x = rig.player->position().x;
    };
    rig.w.PressFrame([&] { roll->SpeedUp(); });
    step();
    for (int i = 0; i < 8; ++i) {
        rig.w.Frames(1);
        step();
    }
    int fast = 0, walked = 0;
    for (float s : steps) {
        // The limit is 1.5 units, between a walking step of 0.5 and a dash step, so it counts a
        // dash whether or not the physics cap of 2 units applies.
        if (s > 3 * kWalkStep) ++fast;
        if (std::fabs(s - kWalkStep) < 1e-3f) ++walked;
    }
    EXPECT_EQ(fast, 3) << ::testing::PrintToString(steps);
    // Nine steps are measured, the press frame and eight more, so six must be plain walking. A
    // step at some speed in between would fall in neither count and fail here.
    EXPECT_EQ(walked, static_cast<int>(steps.size()) - 3) << ::testing::PrintToString(steps);
}

TEST(LifeSteal, FiveSilentSecondsOfHealthOrbs) {
    AbilityRig rig;
    auto* steal = rig.AddButton<LifeStealScript>("LifeStealButton");
    rig.Start();
    EXPECT_FLOAT_EQ(steal->Duration, 5);
    rig.log->Clear();
    steal->AbilityON();
    EXPECT_TRUE(rig.pc->lifeStealMode);
    EXPECT_TRUE(rig.log->To("AudioManager").empty()) << "life steal makes no sound";
    EXPECT_TRUE(rig.log->To("Main Camera").empty());
    // The checks at 4.9 s and 5.1 s enclose the 5 s duration from both sides.
    rig.w.Seconds(4.9f);
    EXPECT_TRUE(rig.pc->lifeStealMode);
    rig.w.Seconds(0.2f);
    EXPECT_FALSE(rig.pc->lifeStealMode);
    // The whole message history is compared, so switching on or off a second time would fail even
    // if the final state were right.
    EXPECT_EQ(rig.log->Values("Player", "SetLifeSteal"), (Messages{"true", "false"}));
}

TEST(Vanish, ThePlayerIsUntouchableForTheDurationOnly) {
    struct Case {
        float duration;
    };
    // Two durations show that the protection follows the Duration field rather than a fixed time.
    // It is set before start.
    for (Case c : {Case{0.1f}, Case{2}}) {
        SCOPED_TRACE(c.duration);
        AbilityRig rig;
        auto* vanish = rig.AddButton<VanishScript>("VanishButton");
        vanish->Duration = c.duration;
        rig.Start();
        rig.log->Clear();
        vanish->AbilityON();
        EXPECT_EQ(rig.log->To("AudioManager"), Messages{"PowerUP"});
        EXPECT_TRUE(rig.pc->vanishMode);
        SendMessage(rig.player, "GetDamage");
        EXPECT_EQ(rig.pc->health, 3) << "hits pass it by";
        rig.w.Seconds(c.duration + 0.05f);
        EXPECT_FALSE(rig.pc->vanishMode);
        // No blink may remain, since it would shield the player from the hit that follows and
        // leave health at 3 instead of 2.
        EXPECT_FALSE(rig.pc->blinking);
        SendMessage(rig.player, "GetDamage");
        EXPECT_EQ(rig.pc->health, 2) << "vulnerable again at once";
        // At most 2.05 s have passed in the longer case, leaving about 22.95 of 25, so the
        // cooldown outlasts the protection.
        EXPECT_GT(vanish->CD, 22) << "while the cooldown is 25 s";
    }
}

TEST(Vanish, EndingItCutsAnEarlierHitsBlinkShort) {
    AbilityRig rig;
    auto* vanish = rig.AddButton<VanishScript>("VanishButton");
    rig.Start();
    // Takes health from 3 to 2 and starts the blink that the ability must cut short.
    SendMessage(rig.player, "GetDamage");
    ASSERT_TRUE(rig.pc->blinking);
    vanish->AbilityON();
    rig.w.Seconds(0.2f);
    EXPECT_FALSE(rig.pc->blinking);
    SendMessage(rig.player, "GetDamage");
    // 1 means that the second hit counted; had the first hit's blink gone on, health would still
    // be 2.
    EXPECT_EQ(rig.pc->health, 1);
}

TEST(Parry, TheShieldRisesOnThePlayerForOneAndAHalfSeconds) {
    AbilityRig rig;
    auto* parry = rig.AddButton<parryButtonScript>("ParryButton");
    // Away from the origin, so a shield left at a default position would not pass the position
    // check below.
    rig.player->SetPosition({4, -2, 0});
    rig.Start();
    rig.log->Clear();
    parry->AbilityON();
    EXPECT_EQ(rig.log->To("AudioManager"), Messages{"parryShieldd"});
    EXPECT_TRUE(rig.log->To("Main Camera").empty());
    GameObject* shield = rig.w.scene().Find("Parry Shield(Clone)");
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->parent(), rig.player);
    EXPECT_EQ(shield->position(), rig.player->position());
    // 1.4 s and then 1.6 s enclose the shield's 1.5 s life.
    rig.w.Seconds(1.4f);
    EXPECT_EQ(rig.CountLive("Parry Shield(Clone)"), 1);
    rig.w.Seconds(0.2f);
    EXPECT_EQ(rig.CountLive("Parry Shield(Clone)"), 0);
    // About 8.4 of the 10 s remain at this point.
    EXPECT_GT(parry->CD, 8) << "the 10 s cooldown runs on";
}

TEST(AllDirections, ThirtySevenShotsAPerTurnLevelAndTheWeaponBackWhereItWas) {
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        AbilityRig rig;
        auto* spin = rig.AddButton<allDirectionsScript>("AllDirectionsButton");
        spin->level = level;
        rig.Start();
        ASSERT_EQ(spin->weapon.get(), rig.pc->weapon.get());
        // A start angle other than 0 tells a weapon put back where it was from one merely reset.
        SendMessage(rig.pc->weapon.get(), "Rotate", 30.0f);
        rig.log->Clear();
        spin->AbilityON();
        EXPECT_EQ(rig.log->To("AudioManager"), Messages{"PowerUP"});
        EXPECT_EQ(rig.log->Values("Main Camera", "SetAberation"), Messages{"true"});
        EXPECT_TRUE(rig.pc->allDirectionsBool);
        // The same wait serves both levels, so the 74 shots of level 2 must also be finished
        // within 2.6 s.
        rig.w.Seconds(2.6f);
        EXPECT_EQ(rig.Shots(), 37 * level) << "every step fires, whatever the weapon's cooldown";
        const Messages turns = rig.log->Values("Weapon(Clone)", "IncreaseRotate");
        // Checked with ASSERT because turns[0] is read next and must exist.
        ASSERT_EQ(turns.size(), static_cast<size_t>(37 * level));
        // Either direction is accepted, and the loop below then holds every later step to the
        // first one's sign.
        EXPECT_TRUE(turns[0] == "10" || turns[0] == "-10");
        for (const std::string& t : turns) EXPECT_EQ(t, turns[0]) << "one direction per use";
        // 37 steps of 10 degrees make 370, ten past a full turn, so the weapon returns to 30 only
        // through this closing "Rotate".
        EXPECT_EQ(rig.log->Values("Weapon(Clone)", "Rotate").back(), "30");
        EXPECT_NEAR(rig.weapon()->rb->rotation(), 30, 1e-3f) << "the weapon ends where it started";
        EXPECT_EQ(rig.log->Values("Main Camera", "SetAberation"), (Messages{"true", "false"}));
        rig.w.Seconds(1.2f);
        EXPECT_FALSE(rig.pc->allDirectionsBool) << "the sticks drive the weapon again";
        EXPECT_EQ(rig.log->Values("Player", "SetAllDirections"), (Messages{"true", "false"}));
    }
}

TEST(AllDirections, ThePlayerDoesNotDriveTheWeaponDuringTheSpin) {
    AbilityRig rig;
    auto* spin = rig.AddButton<allDirectionsScript>("AllDirectionsButton");
    rig.Start();
    spin->AbilityON();
    // Cleared after the press, so aiming messages sent before the spin are not counted.
    rig.log->Clear();
    rig.w.Frames(10);
    EXPECT_EQ(rig.log->Count("Weapon(Clone)", "AimMode"), 0);
    // Shows that the spin was really running during those ten frames; without it, a weapon that
    // did nothing would also pass the check above.
    EXPECT_GT(rig.log->Count("Weapon(Clone)", "Shoot"), 3);
}

}  // namespace
