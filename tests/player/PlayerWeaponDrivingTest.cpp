/*
 * Checks which messages the player sends its weapon in a frame and how the end-of-level call
 * behaves. The tests that read messages start a rig, set the input, clear the log, run the frame
 * and then read what reached "Weapon0(Clone)". Clearing comes after start-up and before the frame
 * under test, since older messages would be counted too. The log keeps the order of sending, so
 * the expected lists fix the sequence as well.
 */
#include <gtest/gtest.h>

#include "player/PlayerRig.h"

namespace {

using Messages = std::vector<std::string>;

// What the player sends its weapon in one frame, for a stick, touches and a target. The target is set by
// hand with retargeting switched off (EndLevel), so that only the weapon-driving rules are at work.
TEST(PlayerUseWeapon, MessagesToTheWeaponByStickTouchesAndTarget) {
    const Vec2 in = PlayerRig::kInsideAimStick, out = PlayerRig::kOutsideAimStick;
    struct Case {
        const char* name;
        Vec2 stick;
        std::vector<Vec2> touches;
        bool fireKey;
        bool target;
        Messages expected;
        std::string rotate;  // the angle sent with "Rotate", if any
    };
    // A deflected stick decides alone, and touches are then ignored. At rest, and only with a
    // target, each touch on the stick adds one "AutoShoot", while any number of touches adds a
    // single "AutoAim"; the fire key counts as a tap. So touches in, out, in give two "AutoShoot"
    // and one "AutoAim".
    const Case cases[] = {
        {"deflected right", {1, 0}, {}, false, true, {"Rotate", "AimMode", "Shoot"}, "0"},
        {"deflected only up", {0, 1}, {}, false, false, {"Rotate", "AimMode", "Shoot"}, "90"},
        {"deflected only down", {0, -1}, {in}, false, true, {"Rotate", "AimMode", "Shoot"}, "-90"},
        {"deflected left", {-1, 0}, {}, false, true, {"Rotate", "AimMode", "Shoot"}, "180"},
        {"at rest, no touch", {0, 0}, {}, false, true, {"AimMode"}, ""},
        {"touch outside the stick", {0, 0}, {out}, false, true, {"AimMode", "AutoAim"}, ""},
        {"tap on the stick", {0, 0}, {in}, false, true, {"AutoShoot", "AimMode", "AutoAim"}, ""},
        {"two taps on the stick",
         {0, 0},
         {in, out, in},
         false,
         true,
         {"AutoShoot", "AutoShoot", "AimMode", "AutoAim"},
         ""},
        {"tap without a target", {0, 0}, {in}, false, false, {"AimMode"}, ""},
        {"fire key", {0, 0}, {}, true, true, {"AutoShoot", "AimMode", "AutoAim"}, ""},
        {"fire key without a target", {0, 0}, {}, true, false, {"AimMode"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerRig rig({}, false);
        GameObject* enemy = rig.w.Create("Target", {3, 3, 0});
        rig.Start();
        rig.pc->EndLevel = true;
        rig.pc->target = c.target ? enemy : nullptr;
        rig.stickR->SetInput(c.stick);
        std::vector<Touch> touches;
        for (size_t i = 0; i < c.touches.size(); ++i)
            touches.push_back({static_cast<int>(i), c.touches[i], 1});
        rig.services.input().SetTouches(touches);
        rig.services.input().SetFireTapped(c.fireKey);
        rig.log->Clear();
        rig.w.Frames(1);
        EXPECT_EQ(rig.log->To("Weapon0(Clone)"), c.expected);
        // "AimMode" is sent in both states, so its value has to be checked: false with the stick
        // at rest, true when it is deflected.
        const Messages aim = rig.log->Values("Weapon0(Clone)", "AimMode");
        if (!aim.empty()) {
            EXPECT_EQ(aim[0], c.stick == Vec2{} ? "false" : "true");
        }
        // The angle is in degrees, counted from the right and counter-clockwise: up is 90 and down
        // is -90.
        if (!c.rotate.empty()) {
            EXPECT_EQ(rig.log->Values("Weapon0(Clone)", "Rotate"), Messages{c.rotate});
        }
        for (const std::string& v : rig.log->Values("Weapon0(Clone)", "AutoShoot")) EXPECT_EQ(v, "Target");
        for (const std::string& v : rig.log->Values("Weapon0(Clone)", "AutoAim")) EXPECT_EQ(v, "Target");
    }
}

TEST(PlayerUseWeapon, AllDirectionsFireSuspendsIt) {
    PlayerRig rig({}, false);
    rig.Start();
    // The stick stays deflected for the whole test, so the missing messages come from the
    // suspension, and the weapon is driven again in the first frame after it ends.
    rig.stickR->SetInput({1, 0});
    SendMessage(rig.player, "SetAllDirections", true);
    rig.log->Clear();
    rig.w.Frames(3);
    EXPECT_TRUE(rig.log->To("Weapon0(Clone)").empty());
    SendMessage(rig.player, "SetAllDirections", false);
    rig.w.Frames(1);
    EXPECT_EQ(rig.log->To("Weapon0(Clone)"), (Messages{"Rotate", "AimMode", "Shoot"}));
}

TEST(PlayerUseWeapon, KeepsRunningAfterTheEndOfLevelAnimation) {
    PlayerRig rig({}, false);
    rig.Start();
    SendMessage(rig.player, "EndLevelAnimation");
    rig.stickR->SetInput({0, 1});
    rig.log->Clear();
    rig.w.Frames(1);
    EXPECT_EQ(rig.log->To("Weapon0(Clone)"), (Messages{"Rotate", "AimMode", "Shoot"}));
}

TEST(PlayerEndLevelAnimation, PlaysOnceRemovesTheDustAndStopsRetargeting) {
    PlayerRig rig({}, false);
    GameObject* enemy = rig.w.Create("Somebody");
    rig.Start();
    rig.pc->target = enemy;
    Ref<GameObject> dust = rig.dust;
    SendMessage(rig.player, "EndLevelAnimation");
    EXPECT_TRUE(rig.pc->EndLevel);
    EXPECT_EQ(rig.animator->currentState(), "PlayerAnimator");
    // Removal takes effect during a frame, so the Ref is checked only after one has run.
    rig.w.Frames(1);
    EXPECT_FALSE(dust) << "the dust effect is removed";
    EXPECT_EQ(rig.pc->target.get(), enemy) << "no retargeting once the level has ended";
    // A second call does nothing: a new dust effect stays and the animation is not restarted.
    GameObject* dust2 = rig.w.Create("PlayerDustEffect");
    Ref<GameObject> dustRef = dust2;
    rig.w.Frames(10);
    // A restarted animation would fall back towards 0, so the time reached before the second call
    // is the lower limit afterwards.
    const float progressed = rig.animator->normalizedTime();
    EXPECT_GT(progressed, 0);
    SendMessage(rig.player, "EndLevelAnimation");
    rig.w.Frames(1);
    EXPECT_TRUE(dustRef);
    EXPECT_GE(rig.animator->normalizedTime(), progressed);
}

}  // namespace
