/*
 * Checks how a weapon fires, cools down, turns and mirrors its picture by stepping a player rig
 * frame by frame. The tests start the rig, drive the weapon through the stick, direct calls or
 * SendMessage, and read back its fields, rotations and the number of live objects named
 * "Bullet(Clone)". ShotFrames turns a run of frames into the frames in which that number rose, and
 * Gaps turns these into distances that the fire rate tests compare with the cooldown. Values set
 * on the weapon template are set before Start, because the weapon is looked up and used only
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "player/PlayerRig.h"

namespace {

// Holds the aiming stick for `frames` frames and returns the frames (1-based, counted from the call) in
// which a new projectile appeared.
std::vector<int> ShotFrames(PlayerRig& rig, int frames, Vec2 stick = {1, 0}) {
    // A shot shows only as a rise in the live count, so a bullet that leaves in the same frame as
    // another appears would hide it, and two in one frame count once. The stick stays held on
    // return, so a caller that wants the firing to stop must release it.
    std::vector<int> out;
    rig.stickR->SetInput(stick);
    int before = rig.CountLive("Bullet(Clone)");
    for (int f = 1; f <= frames; ++f) {
        rig.w.Frames(1);
        const int now = rig.CountLive("Bullet(Clone)");
        if (now > before) out.push_back(f);
        before = now;
    }
    return out;
}

// The first entry has no predecessor, so {1, 21, 41} gives {20, 20}. A list of none or one gives
// no gaps, and a loop of checks over it would pass without testing anything; that is why the
// callers assert a minimum number of shots first.
std::vector<int> Gaps(const std::vector<int>& frames) {
    std::vector<int> out;
    for (size_t i = 1; i < frames.size(); ++i) out.push_back(frames[i] - frames[i - 1]);
    return out;
}

// The weapon is dereferenced without a check, so call this only once the rig has one.
Animator* ShotAnimator(PlayerRig& rig) {
    return rig.weapon()->spriteAnimator->GetComponent<Animator>();
}

TEST(Weapon, HoldingTheStickFiresOnceEveryCooldown) {
    struct Case {
        float cooldownMAX;
        int gap;
    };
    const Case cases[] = {{20, 20}, {1, 1}, {7.5f, 8}, {6.01f, 7}};  // fractions round up to whole frames
    for (const Case& c : cases) {
        PlayerRig rig;
        rig.weaponTemplates[0]->GetComponent<WeaponController>()->cooldownMAX = c.cooldownMAX;
        rig.Start();
        // A first shot in frame 1 with a gap of 20 gives shots at 1, 21, 41, 61 and 81, just
        // inside the 81 frames. Asking for only four leaves room for a later first shot and still
        // yields three gaps to check.
        const std::vector<int> shots = ShotFrames(rig, 4 * c.gap + 1);
        ASSERT_GE(shots.size(), 4u) << c.cooldownMAX;
        for (int g : Gaps(shots)) EXPECT_EQ(g, c.gap) << "cooldownMAX " << c.cooldownMAX;
        EXPECT_EQ(ShotAnimator(rig)->currentState(), "Shot");
        EXPECT_FLOAT_EQ(ShotAnimator(rig)->speed, 1);
    }
}

TEST(Weapon, ShootWhileCoolingDownDoesNothing) {
    PlayerRig rig;
    rig.Start();
    WeaponController* wc = rig.weapon();
    wc->Shoot();
    rig.w.Frames(1);
    // Counted after the frame, so the first shot is already included. The five messages that
    // follow have no frame between them, so the cooldown cannot run out while they are sent.
    const int live = rig.CountLive("Bullet(Clone)");
    for (int i = 0; i < 5; ++i) SendMessage(wc->gameObject(), "Shoot");
    EXPECT_EQ(rig.CountLive("Bullet(Clone)"), live);
    // Clearing the cooldown makes the same message fire, which shows that the cooldown alone held
    // the others back. The new shot then starts it again from cooldownMAX, 20 in this rig.
    SendMessage(wc->gameObject(), "SetCooldown", 0);
    SendMessage(wc->gameObject(), "Shoot");
    EXPECT_EQ(rig.CountLive("Bullet(Clone)"), live + 1);
    EXPECT_FLOAT_EQ(wc->cooldown, 20);
}

TEST(Weapon, FireRateBoostTriplesTheRateForThreeSeconds) {
    PlayerRig rig;
    rig.Start();
    WeaponController* wc = rig.weapon();
    ShotFrames(rig, 25);
    SendMessage(wc->gameObject(), "FireRateUp", 3);  // an integer arrives as a real
    EXPECT_TRUE(wc->fireRateBool);
    EXPECT_NEAR(wc->cooldownMAX, 20.0f / 3, 1e-5f);
    // 20 / 3 = 6.67 rounds up to gaps of 7. The cooldown already running is not shortened, so the
    // first boosted shot can be up to 20 frames away; that wait is no gap between two shots and so
    // is not checked.
    const std::vector<int> boosted = ShotFrames(rig, 80);
    ASSERT_GE(boosted.size(), 6u);
    const std::vector<int> gaps = Gaps(boosted);
    for (size_t i = 0; i < gaps.size(); ++i) EXPECT_EQ(gaps[i], 7) << "gap " << i;
    EXPECT_NEAR(ShotAnimator(rig)->speed, 3, 1e-4f);
    // With the stick released no shot falls into the wait. A shot after the boost has ended would
    // already set the animator speed back to 1 and break the check below that it is still 3.
    rig.stickR->SetInput({0, 0});
    rig.w.Seconds(0.4f);  // 3 s of boost have now passed
    EXPECT_FALSE(wc->fireRateBool);
    EXPECT_NEAR(wc->cooldownMAX, 20, 1e-4f);
    EXPECT_NEAR(ShotAnimator(rig)->speed, 3, 1e-4f) << "changes only at the next shot";
    const std::vector<int> after = ShotFrames(rig, 70);
    ASSERT_GE(after.size(), 3u);
    for (int g : Gaps(after)) EXPECT_EQ(g, 20);
    EXPECT_FLOAT_EQ(ShotAnimator(rig)->speed, 1);
}

TEST(Weapon, BoostDoesNotShortenTheRunningCooldown) {
    PlayerRig rig;
    rig.Start();
    WeaponController* wc = rig.weapon();
    wc->Shoot();
    EXPECT_FLOAT_EQ(wc->cooldown, 20);
    // The boost changes cooldownMAX only. The countdown in progress keeps its 20, and the shorter
    // value first counts when the next shot restarts it.
    wc->FireRateUp(3);
    EXPECT_FLOAT_EQ(wc->cooldown, 20);
}

TEST(Weapon, BoostFactorZeroIsRefused) {
    PlayerRig rig;
    rig.Start();
    WeaponController* wc = rig.weapon();
    // The factor divides cooldownMAX, so 0 would have no finite result and -2 would give -10. Both
    // calls must leave the 20 and the flag as they were.
    wc->FireRateUp(0);
    wc->FireRateUp(-2);
    EXPECT_FLOAT_EQ(wc->cooldownMAX, 20);
    EXPECT_FALSE(wc->fireRateBool);
}

TEST(Weapon, AimLineChangesOnlyOnceTheCooldownIsBelowFortyPercent) {
    struct Case {
        float cooldown;
        bool startShown, value, shownAfter;
    };
    // Forty percent of 20 is 8 and the bound is strict: at 7.9 the message still sets the line, at
    // exactly 8 it is ignored. In each row startShown is the opposite of value, so shownAfter
    // tells whether the message took effect.
    const Case cases[] = {
        {0, false, true, true},   {0, true, false, false}, {7.9f, true, false, false},
        {8, true, false, true},   {8, false, true, false}, {20, true, false, true},  // right after a shot
        {12, false, true, false},
    };
    for (const Case& c : cases) {
        PlayerRig rig;
        rig.Start();
        WeaponController* wc = rig.weapon();
        ASSERT_TRUE(wc->aimLineSprite);
        wc->aimLineSprite->SetEnabled(c.startShown);
        // No frame runs between this line and the message, so the boundary value 8 is tested
        // exactly and not after some of it has counted down.
        wc->cooldown = c.cooldown;
        SendMessage(wc->gameObject(), "AimMode", c.value);
        EXPECT_EQ(wc->aimLineSprite->enabled(), c.shownAfter)
            << "cooldown " << c.cooldown << " value " << c.value;
    }
}

TEST(Weapon, RotateTurnsWeaponAndAimLineAndTheShotLeavesTheFirePointAtThatAngle) {
    PlayerRig rig;
    rig.Start();
    WeaponController* wc = rig.weapon();
    SendMessage(wc->gameObject(), "Rotate", 90.0f);
    EXPECT_FLOAT_EQ(wc->rb->rotation(), 90);
    EXPECT_FLOAT_EQ(wc->aimLineRb->rotation(), 90);
    wc->Shoot();
    // The shot is examined before another frame runs, so it is still where it was created.
    GameObject* shot = rig.w.scene().Find("Bullet(Clone)");
    ASSERT_NE(shot, nullptr);
    EXPECT_NEAR(shot->rotation(), 90, 1e-4f);
    // Unturned, the fire point would lie at (1.25, 0); a quarter turn carries it to (0, 1.25),
    // leaving only rounding error in x.
    EXPECT_NEAR(shot->position().x, 0, 1e-4f);
    EXPECT_NEAR(shot->position().y, 1.25f, 1e-4f) << "fire point 0.5 along the weapon, scaled 2.5";
}

TEST(Weapon, IncreaseRotateWrapsEachBoundOnce) {
    struct Case {
        float start, plus, expected;
    };
    // A sum above 360 loses 360 and one below -360 gains 360: 355 + 10 = 365 gives 5, and -355 -
    // 10 = -365 gives -5. The bounds themselves stay, as 360 + 0 and -10 - 350 show. 725 loses 360
    // once and ends at 365.
    const Case cases[] = {{355, 10, 5},  {-355, -10, -5},   {100, 10, 110},
                          {350, 20, 10}, {0, 725, 365},  // each bound is checked once only
                          {360, 0, 360}, {-10, -350, -360}, {300, 0, 300}};
    for (const Case& c : cases) {
        PlayerRig rig;
        rig.Start();
        WeaponController* wc = rig.weapon();
        wc->Rotate(c.start);
        SendMessage(wc->gameObject(), "IncreaseRotate", c.plus);
        EXPECT_NEAR(wc->rb->rotation(), c.expected, 1e-3f) << c.start << " + " << c.plus;
        EXPECT_NEAR(wc->aimLineRb->rotation(), c.expected, 1e-3f) << c.start << " + " << c.plus;
    }
    // Two steps from 355: 365, then 5.
    PlayerRig rig;
    rig.Start();
    WeaponController* wc = rig.weapon();
    wc->Rotate(355);
    wc->IncreaseRotate(10);
    EXPECT_NEAR(wc->rb->rotation(), 5, 1e-3f);
}

TEST(Weapon, KeepWeaponMirrorsThePictureWhenPointingLeft) {
    struct Case {
        float rotation;
        bool needsFlip;
        bool mirrored;
    };
    // The number itself decides: above 90 or below -90 the picture is mirrored, while 90 and -90
    // are not. So 300 is mirrored although it is the same direction as -60. Without needsFlip even
    // 180 leaves the picture alone.
    const Case cases[] = {{0, true, false},   {45, true, false}, {90, true, false},
                          {91, true, true},   {180, true, true}, {-120, true, true},
                          {-90, true, false}, {300, true, true}, {180, false, false}};
    for (const Case& c : cases) {
        PlayerRig rig;
        rig.weaponTemplates[0]->GetComponent<WeaponController>()->needsFlip = c.needsFlip;
        rig.Start();
        WeaponController* wc = rig.weapon();
        wc->Rotate(c.rotation);
        rig.w.Frames(1);
        rig.w.Frames(1);  // twice: a second pass must not flip it back
        EXPECT_EQ(wc->weaponContainer->localScale().y < 0, c.mirrored) << "rotation " << c.rotation;
        // Only the sign of the scale may change; the size has to survive repeated passes.
        EXPECT_FLOAT_EQ(std::fabs(wc->weaponContainer->localScale().y), 1);
    }
}

TEST(Weapon, AutoShootAndAutoAimTurnTowardTheTarget) {
    PlayerRig rig;
    GameObject* target = rig.w.Create("Target", {3, 3, 0});
    rig.Start();
    rig.pc->SetEnabled(false);  // drive the weapon by hand
    WeaponController* wc = rig.weapon();
    rig.log->Clear();
    SendMessage(wc->gameObject(), "AutoAim", target);
    EXPECT_NEAR(wc->rb->rotation(), 45, 1e-3f);
    EXPECT_EQ(rig.log->Count("Target", "Targeted"), 1);
    EXPECT_EQ(rig.CountLive("Bullet(Clone)"), 0) << "aiming does not fire";
    target->SetPosition({-2, 0, 0});
    SendMessage(wc->gameObject(), "AutoShoot", target);
    // Straight left may come out as 180 or -180, which are the same direction, so the sign is
    // dropped.
    EXPECT_NEAR(std::fabs(wc->rb->rotation()), 180, 1e-3f);
    EXPECT_EQ(rig.CountLive("Bullet(Clone)"), 1);
    EXPECT_EQ(rig.log->Count("Target", "Targeted"), 1) << "shooting does not mark";
    // The stored vector keeps its length of 2; it is not reduced to a unit vector.
    EXPECT_EQ(wc->temporal(), (Vec2{-2, 0}));
    // Without a target nothing happens.
    wc->cooldown = 0;
    SendMessage(wc->gameObject(), "AutoShoot", static_cast<GameObject*>(nullptr));
    SendMessage(wc->gameObject(), "AutoAim", static_cast<GameObject*>(nullptr));
    EXPECT_EQ(rig.CountLive("Bullet(Clone)"), 1);
    EXPECT_NEAR(std::fabs(wc->rb->rotation()), 180, 1e-3f);
}

TEST(Weapon, StaysCentredOnThePlayer) {
    PlayerRig rig;
    rig.Start();
    WeaponController* wc = rig.weapon();
    // Starts the weapon off centre and then walks the player, so the test covers both the local
    // offset returning to zero and the weapon following a moving player.
    wc->gameObject()->SetLocalPosition({2, 2, 0});
    rig.stickL->SetInput({1, 0});
    rig.w.Frames(10);
    EXPECT_EQ(wc->gameObject()->localPosition(), (Vec3{0, 0, 0}));
    EXPECT_NEAR(wc->gameObject()->position().x, rig.player->position().x, 1e-4f);
}

}  // namespace
