/*
 * Drives the player's fire and aim controls one frame at a time and records the frames on which a
 * new bullet appears. FireRig holds a player with a fixed target, and its Run sets a frame's
 * input, steps the world and turns a rise in the number of live bullets into frame numbers. The
 * expected pace is measured, not written down: StickShots fires with a deflected aiming stick, and
 * the held key, finger and mouse button must give the same list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "player/PlayerRig.h"

namespace {

constexpr int kFiveSeconds = 150;  // frames at 30 per second

// A rig with a fixed target: retargeting is off (EndLevel), so only the fire rules are at work.
struct FireRig {
    PlayerRig rig{{}, false};
    GameObject* enemy = nullptr;

    FireRig() {
        enemy = rig.w.Create("Target", {3, 3, 0});
        rig.Start();
        rig.pc->EndLevel = true;
        rig.pc->target = enemy;
    }
    Input& input() { return rig.services.input(); }

    // Runs `frames` frames; `each(i)` sets frame i's input first. Returns the frames in which a shot left.
    std::vector<int> Run(int frames, const std::function<void(int)>& each) {
        std::vector<int> shots;
        int live = rig.CountLive("Bullet(Clone)");
        for (int i = 0; i < frames; ++i) {
            each(i);
            rig.w.Frames(1);
            const int now = rig.CountLive("Bullet(Clone)");
            for (int k = live; k < now; ++k) shots.push_back(i);
            live = now;
        }
        return shots;
    }
};

// Shots at {0, 16, 32} give {16, 16}. Fewer than two shots give an empty list.
std::vector<int> Gaps(const std::vector<int>& shots) {
    std::vector<int> gaps;
    for (size_t i = 1; i < shots.size(); ++i) gaps.push_back(shots[i] - shots[i - 1]);
    return gaps;
}

// The shots of a deflected aiming stick: the weapon's own pace, which held fire must match.
std::vector<int> StickShots(int frames) {
    // A new rig, so no cooldown from earlier shots delays the first one.
    FireRig f;
    return f.Run(frames, [&](int) { f.rig.stickR->SetInput({1, 0}); });
}

TEST(PlayerFireControl, HeldFireShootsTheTargetAtEveryCooldownForFiveSeconds) {
    const std::vector<int> stick = StickShots(kFiveSeconds);
    // With fewer than two shots, equal lists would say nothing about the pace.
    ASSERT_GE(stick.size(), 2u);
    struct Case {
        const char* name;
        std::function<void(FireRig&, int)> hold;
    };
    const Case cases[] = {
        {"fire key held (a tap on the first frame)",
         [](FireRig& f, int i) {
             f.input().SetFireHeld(true);
             f.input().SetFireTapped(i == 0);
         }},
        {"fire held with no tap", [](FireRig& f, int) { f.input().SetFireHeld(true); }},
        {"finger resting on the aiming stick",
         [](FireRig& f, int i) {
             // The third value is 0 on the frame the finger comes down and 1 while it rests.
             f.input().SetTouches({{0, PlayerRig::kInsideAimStick, i == 0 ? 0 : 1}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FireRig f;
        const float period = f.rig.weapon()->cooldownMAX;
        const std::vector<int> shots = f.Run(kFiveSeconds, [&](int i) { c.hold(f, i); });
        EXPECT_EQ(shots, stick) << "the same shots as the deflected stick";
        ASSERT_FALSE(shots.empty());
        EXPECT_EQ(shots.front(), 0) << "the first shot leaves at once";
        // The cooldown is compared in frames. A shot can leave only on a whole frame, so a gap may
        // exceed the period by up to one frame.
        for (int gap : Gaps(shots)) {
            EXPECT_GE(gap, period);
            EXPECT_LE(gap, period + 1);
        }
        // Guards against firing that stops early: with a period of 14, say, 150 frames must hold
        // at least 10 shots.
        EXPECT_GE(static_cast<float>(shots.size()), kFiveSeconds / (period + 1));
    }
}

TEST(PlayerFireControl, ReleasedFireStopsAndATapAloneFiresOnce) {
    FireRig f;
    const std::vector<int> shots = f.Run(kFiveSeconds, [&](int i) {
        f.input().SetFireHeld(i < 50);
        f.input().SetFireTapped(i == 0);
    });
    ASSERT_FALSE(shots.empty());
    EXPECT_LT(shots.back(), 50) << "no shot after the fire control is let go";
    // A second rig, so the single tap meets a weapon that has not fired yet.
    FireRig once;
    EXPECT_EQ(once.Run(kFiveSeconds, [&](int i) { once.input().SetFireTapped(i == 0); }),
              std::vector<int>{0});
}

// While paused the held controls wait: the pause menu takes the presses.
TEST(PlayerFireControl, NeitherHeldFireNorTheMouseShootsWhilePaused) {
    FireRig f;
    MouseState m;
    m.inWindow = m.aiming = m.held = true;
    m.touchId = 0;
    m.position = {900, 300};
    f.rig.w.time().timeScale = 0;
    EXPECT_TRUE(f.Run(40, [&](int) { f.input().SetFireHeld(true); }).empty()) << "fire held";
    // The key is let go so that the next run tests the mouse alone.
    f.input().SetFireHeld(false);
    EXPECT_TRUE(f.Run(40,
                      [&](int i) {
                          f.input().SetMouse(m);
                          f.input().SetTouches({{0, m.position, i == 0 ? 0 : 1}});
                      })
                    .empty())
        << "the mouse held";
    f.rig.w.time().timeScale = 1;
    // The button has been held since the pause, and play resumes without a new press; the shot
    // must come within five frames.
    EXPECT_FALSE(f.Run(5, [&](int) { f.input().SetMouse(m); }).empty()) << "and again once play goes on";
}

// The held key shoots at the target, so with none set there is nothing to fire at, however long it
// is held.
TEST(PlayerFireControl, HeldFireWithoutATargetDoesNotShoot) {
    FireRig f;
    f.rig.pc->target = nullptr;
    EXPECT_TRUE(f.Run(60, [&](int) { f.input().SetFireHeld(true); }).empty());
}

// Taps at the listed frames: a tap inside the cooldown is kept and fires as soon as the weapon is ready.
TEST(PlayerFireControl, ATapInsideTheCooldownFiresOnceTheWeaponIsReady) {
    const std::vector<int> stick = StickShots(60);
    ASSERT_GE(stick.size(), 2u);
    const int ready = stick[1];  // the first frame the weapon may fire again after a shot at frame 0
    struct Case {
        const char* name;
        std::vector<int> taps;
        bool touch;  // a tap of a finger on the aiming stick instead of the fire key
        std::vector<int> expected;
    };
    // The expected frames use the measured ready frame, so the table holds for another cooldown
    // too. Waiting taps do not add up: three inside one cooldown still give one extra shot.
    const Case cases[] = {
        {"one tap", {0}, false, {0}},
        {"a second tap inside the cooldown", {0, 5}, false, {0, ready}},
        {"a tap on the last cooling frame", {0, ready - 1}, false, {0, ready}},
        {"three taps inside one cooldown fire once more", {0, 3, 6, 9}, false, {0, ready}},
        {"a tap once ready fires at once", {0, ready + 4}, false, {0, ready + 4}},
        {"finger taps on the aiming stick", {0, 5}, true, {0, ready}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FireRig f;
        auto tapped = [&](int i) { return std::find(c.taps.begin(), c.taps.end(), i) != c.taps.end(); };
        const std::vector<int> shots = f.Run(60, [&](int i) {
            // A finger's id is the frame it came down on, so the lift on the next frame must use i
            // - 1. A tap at 5 sends id 5 down on frame 5, id 5 lifted on frame 6, then no touches.
            if (c.touch) {
                // Down for one frame, lifted the next.
                if (tapped(i))
                    f.input().SetTouches({{i, PlayerRig::kInsideAimStick, 0}});
                else if (i > 0 && tapped(i - 1))
                    f.input().SetTouches({{i - 1, PlayerRig::kInsideAimStick, 2}});
                else
                    f.input().SetTouches({});
            } else {
                f.input().SetFireTapped(tapped(i));
            }
        });
        EXPECT_EQ(shots, c.expected);
    }
}

TEST(PlayerFireControl, AKeptTapIsDroppedWhenNoTargetIsLeft) {
    FireRig f;
    const std::vector<int> shots = f.Run(60, [&](int i) {
        f.input().SetFireTapped(i == 0 || i == 5);
        // Frame 6 is still inside the cooldown of the shot at frame 0, so the tap from frame 5 is
        // waiting when the target goes.
        if (i == 6) f.rig.pc->target = nullptr;
    });
    EXPECT_EQ(shots, std::vector<int>{0});
    // With the target back and the weapon ready, a tap that had only been held back would fire
    // now.
    f.rig.pc->target = f.enemy;
    EXPECT_TRUE(f.Run(30, [&](int) { f.input().SetFireTapped(false); }).empty()) << "the tap is gone";
}

// The mouse: the weapon turns from the player toward the pointer's point in the world, and the left button
// held fires at every cooldown.
TEST(PlayerFireControl, MouseAimTurnsTheWeaponToThePointerAndTheHeldButtonFires) {
    struct Case {
        const char* name;
        Vec2 pointer;  // view pixels, y down
    };
    const Case cases[] = {
        {"right of the player", {1000, 360}},
        {"above", {640, 100}},
        {"down and left", {200, 600}},
        {"up and right", {900, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FireRig f;
        MouseState m;
        m.inWindow = true;
        m.aiming = true;
        m.position = c.pointer;
        f.input().SetMouse(m);
        EXPECT_TRUE(f.Run(20, [](int) {}).empty()) << "pointing alone does not fire";
        const Vec3 world = f.rig.camera->ScreenToWorldPoint(c.pointer);
        const Vec2 from = f.rig.weapon()->rb->position();
        // The angle in degrees from the weapon's body to the pointer's point in the world, where y
        // runs up: a point straight above gives 90.
        const float expected = std::atan2(world.y - from.y, world.x - from.x) * kRad2Deg;
        EXPECT_NEAR(f.rig.weapon()->rb->rotation(), expected, 0.01f);
        EXPECT_NE(f.rig.weapon()->aimLineSprite.get(), nullptr);
        EXPECT_TRUE(f.rig.weapon()->aimLineSprite->enabled()) << "the aim line shows while the mouse aims";

        m.held = true;
        // Links the mouse press to touch 0, which is sent at the same position below, so both
        // describe one press.
        m.touchId = 0;
        const std::vector<int> held = f.Run(kFiveSeconds, [&](int i) {
            f.input().SetMouse(m);
            f.input().SetTouches({{0, c.pointer, i == 0 ? 0 : 1}});
        });
        const std::vector<int> stick = StickShots(kFiveSeconds);
        // The lists match although 20 frames came before: pointing fired nothing, so the weapon is
        // ready, and Run counts from 0 again.
        EXPECT_EQ(held, stick) << "the held button fires at the weapon's pace";
        EXPECT_NEAR(f.rig.weapon()->rb->rotation(), expected, 0.01f);
    }
}

TEST(PlayerFireControl, MouseAimGivesWayToTheStickAndToOtherDevices) {
    FireRig f;
    MouseState m;
    m.inWindow = true;
    m.aiming = true;
    m.position = {640, 100};  // straight up from the centre
    f.input().SetMouse(m);
    f.Run(1, [&](int) { f.rig.stickR->SetInput({-1, 0}); });
    // 180 and -180 are the same direction, so the sign is dropped before comparing.
    EXPECT_NEAR(std::fabs(f.rig.weapon()->rb->rotation()), 180, 0.01f) << "a deflected stick wins";
    m.aiming = false;  // a key or pad was used since
    f.input().SetMouse(m);
    f.rig.stickR->SetInput({});
    f.Run(1, [](int) {});
    // The pointer is still straight up, so a weapon that followed it would have left 180 for about
    // 90.
    EXPECT_NEAR(std::fabs(f.rig.weapon()->rb->rotation()), 180, 0.01f)
        << "once another device is used the pointer no longer turns the weapon";
    m.aiming = true;
    m.inWindow = false;  // the pointer left the window
    f.input().SetMouse(m);
    m.held = true;
    // A held button must not fire while the pointer is outside the window, even with aiming on.
    EXPECT_TRUE(f.Run(30, [&](int) { f.input().SetMouse(m); }).empty());
}

TEST(PlayerFireControl, AMousePressOnAHudButtonDoesNotFire) {
    FireRig f;
    GameObject* canvas = f.rig.w.Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* pause = f.rig.w.Create("Pause");
    pause->SetParent(canvas, false);
    auto* rect = pause->AddComponent<UIRect>();
    // Anchors run upward, so 0.9 of the 720-pixel view is 72 pixels from the top, the point used
    // below.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.9f};
    rect->sizeDelta = {100, 100};
    pause->AddComponent<Button>();
    f.rig.w.Frames(1);
    const Vec2 onButton{640, 72};
    ASSERT_TRUE(rect->ScreenRect().Contains(onButton));
    MouseState m;
    m.inWindow = m.aiming = m.held = true;
    m.touchId = 3;
    m.position = onButton;
    EXPECT_TRUE(f.Run(30, [&](int) { f.input().SetMouse(m); }).empty()) << "held from a press on the button";
    // One frame without a press ends the old one. The next has a new touch id and starts away from
    // the button, so it counts as a fresh press and may fire.
    m.touchId = -1;
    m.held = false;
    f.Run(1, [&](int) { f.input().SetMouse(m); });
    m.touchId = 4;
    m.held = true;
    m.position = {300, 300};
    EXPECT_FALSE(f.Run(5, [&](int) { f.input().SetMouse(m); }).empty()) << "a new press off the button fires";
}

}  // namespace
