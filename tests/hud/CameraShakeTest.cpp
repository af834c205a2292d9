/*
 * Drives a camera's shake component through messages and checks two separate effects frame by
 * frame. A shake request sets the follow camera's noise amplitude for a number of frames.
 * Aberration requests are counted as they open and close, and that count decides whether the
 * intensity climbs, falls or stands still. The tests build a fresh world, send messages, step
 * frames and read the result from the components; a shake shows in the amplitude as soon as its
 * message is sent, before any frame runs. The last tests set a player option first and then send
 * the request it governs.
 */
#include <gtest/gtest.h>

#include "hud/CameraShake.h"
#include "platform/render/ChromaticAberration.h"
#include "platform/render/FollowCamera.h"
#include "progress/GameOptions.h"
#include "support/TestWorld.h"

namespace {

// "Main Camera" with its follow rig, its aberration effect and the shake component.
struct CameraRig {
    CameraRig() {
        GameObject* cam = w.Create("Main Camera");
        follow = cam->AddComponent<FollowCamera>();
        aberration = cam->AddComponent<ChromaticAberration>();
        shake = cam->AddComponent<CameraShake>();
        // Linked before the first frame runs. The component's volume is left unset, and aberration
        // requests then act on the effect sitting on the camera itself.
        shake->followCamera = follow;
        w.Frames(1);
    }
    // Both numbers travel in one Vec2: x carries the length in frames, y the strength.
    void Shake(float frames, float strength) {
        SendMessage(shake->gameObject(), "ShakeMessage", Vec2{frames, strength});
    }
    float amplitude() const { return follow->amplitudeGain; }

    TestWorld w;
    FollowCamera* follow = nullptr;
    ChromaticAberration* aberration = nullptr;
    CameraShake* shake = nullptr;
};

// Runs frames one at a time and records the noise amplitude after each.
std::vector<float> Amplitudes(CameraRig& rig, int frames) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
        // Steps before reading, so out[0] is the value after one frame; the value right after a
        // request has to be checked separately.
        rig.w.Frames(1);
        out.push_back(rig.amplitude());
    }
    return out;
}

TEST(CameraShake, AShakeLastsItsFramesThenStopsAtOnce) {
    CameraRig rig;
    rig.Shake(20, 7);
    EXPECT_FLOAT_EQ(rig.amplitude(), 7);
    std::vector<float> a = Amplitudes(rig, 22);
    for (int i = 0; i < 20; ++i) EXPECT_FLOAT_EQ(a[static_cast<size_t>(i)], 7) << "frame " << i + 1;
    EXPECT_FLOAT_EQ(a[20], 0) << "calm once the count has run out";
    EXPECT_FLOAT_EQ(a[21], 0);
}

TEST(CameraShake, StrongerOrEqualReplacesWeakerIsIgnored) {
    struct Case {
        const char* name;
        float firstFrames, firstStrength;
        int gap;  // frames between the two requests
        float secondFrames, secondStrength;
        float strengthAfter;  // right after the second request
        // A 20-frame shake is calm on its 21st frame. When the second request is ignored after a
        // gap of 5, 21 - 5 = 16 frames remain; when it takes over, the count starts afresh and
        // gives 21.
        int framesUntilCalm;  // from the second request
    };
    const Case cases[] = {
        {"weaker ignored", 20, 7, 5, 10, 2, 7, 16},     // the first goes on: 20 frames after it
        {"stronger replaces", 10, 2, 3, 20, 7, 7, 21},  // a fresh 20-frame count
        {"equal restarts", 20, 7, 15, 20, 7, 7, 21},
        {"portal rumble cut by a hit", 100000, 2.5f, 30, 20, 7, 7, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        rig.Shake(c.firstFrames, c.firstStrength);
        rig.w.Frames(c.gap);
        rig.Shake(c.secondFrames, c.secondStrength);
        EXPECT_FLOAT_EQ(rig.amplitude(), c.strengthAfter);
        std::vector<float> a = Amplitudes(rig, c.framesUntilCalm + 5);
        // framesUntilCalm counts from 1 but a from 0: with 16, indexes 0 to 14 must still shake
        // and index 15 onward must be still.
        for (int i = 0; i + 1 < c.framesUntilCalm; ++i)
            EXPECT_GT(a[static_cast<size_t>(i)], 0) << "frame " << i + 1;
        for (size_t i = static_cast<size_t>(c.framesUntilCalm - 1); i < a.size(); ++i) {
            EXPECT_FLOAT_EQ(a[i], 0) << "frame " << i + 1;
        }
    }
}

TEST(CameraShake, ProjectileShakesDoNotCutTheRumbleButAHitEndsItForGood) {
    CameraRig rig;
    rig.Shake(100000, 2.5f);
    rig.w.Frames(10);
    // Weaker than the rumble and only 10 frames long. Had it replaced the rumble, the 30 frames
    // below would outlast it and the amplitude would be 0.
    rig.Shake(10, 2);
    EXPECT_FLOAT_EQ(rig.amplitude(), 2.5f);
    rig.w.Frames(30);
    EXPECT_FLOAT_EQ(rig.amplitude(), 2.5f) << "still rumbling";
    rig.Shake(20, 7);
    rig.w.Frames(21);
    EXPECT_FLOAT_EQ(rig.amplitude(), 0);
    // The rumble's 100000 frames are far from used up, so calm here shows that a replaced request
    // is dropped, not resumed.
    rig.w.Frames(30);
    EXPECT_FLOAT_EQ(rig.amplitude(), 0) << "the rumble does not come back";
}

TEST(CameraShake, WithoutAFollowCameraShakesDoNothing) {
    CameraRig rig;
    rig.shake->followCamera = nullptr;
    rig.Shake(20, 7);
    rig.w.Frames(2);
    EXPECT_FLOAT_EQ(rig.shake->timer, 0);
    EXPECT_FLOAT_EQ(rig.follow->amplitudeGain, 0);
}

// Frames until the intensity stops changing, and where it stops.
std::pair<int, float> RunUntilSteady(CameraRig& rig, int limit = 100) {
    float last = rig.aberration->intensity;
    for (int n = 1; n <= limit; ++n) {
        rig.w.Frames(1);
        // Compares exactly, since steady means the frame left the value untouched. That unchanged
        // frame is not counted, hence n - 1. A value still moving at the limit returns the limit
        // itself.
        if (rig.aberration->intensity == last) return {n - 1, last};
        last = rig.aberration->intensity;
    }
    return {limit, last};
}

TEST(CameraShake, AberrationClimbsToHalfWhileRequestedAndFallsBelowZeroAfter) {
    CameraRig rig;
    rig.aberration->intensity = 0;
    SendMessage(rig.shake->gameObject(), "SetAberation", true);
    auto [up, top] = RunUntilSteady(rig);
    EXPECT_EQ(up, 10) << "0.05 per frame";
    EXPECT_NEAR(top, 0.5f, 1e-5f);
    SendMessage(rig.shake->gameObject(), "SetAberation", false);
    auto [down, bottom] = RunUntilSteady(rig);
    // Ten steps of 0.05 bring 0.5 down to about 0, which is not yet below it, so an eleventh step
    // follows and ends near -0.05.
    EXPECT_EQ(down, 11) << "stops at the first value below 0";
    EXPECT_LT(bottom, 0);
    EXPECT_GT(bottom, -0.05f - 1e-5f);
}

TEST(CameraShake, OverlappingRequestsHoldUntilTheLastCloses) {
    CameraRig rig;
    rig.aberration->intensity = 0;
    GameObject* cam = rig.shake->gameObject();
    SendMessage(cam, "SetAberation", true);
    SendMessage(cam, "SetAberation", true);
    // More than the ten frames needed to reach 0.5, so the intensity is at its ceiling when the
    // first request closes.
    rig.w.Frames(15);
    SendMessage(cam, "SetAberation", false);
    EXPECT_EQ(rig.shake->aberrationCont, 1);
    rig.w.Frames(10);
    EXPECT_NEAR(rig.aberration->intensity, 0.5f, 1e-5f) << "one request is still open";
    SendMessage(cam, "SetAberation", false);
    rig.w.Frames(1);
    EXPECT_NEAR(rig.aberration->intensity, 0.45f, 1e-5f);
}

TEST(CameraShake, DeathClosesAllRequestsAndALateCloseFreezesTheIntensity) {
    CameraRig rig;
    rig.aberration->intensity = 0;
    GameObject* cam = rig.shake->gameObject();
    SendMessage(cam, "SetAberation", true);
    rig.w.Frames(4);
    // Four frames have climbed to 0.2; with the count cleared, the next two bring it down to 0.1.
    SendMessage(cam, "setAberrationToCero");
    EXPECT_EQ(rig.shake->aberrationCont, 0);
    rig.w.Frames(2);
    const float falling = rig.aberration->intensity;
    EXPECT_NEAR(falling, 0.1f, 1e-5f);
    SendMessage(cam, "SetAberation", false);  // the ability ends after the player died
    // The count is not held at 0. The intensity falls at a count of zero, so at -1 it stays at
    // 0.1.
    EXPECT_EQ(rig.shake->aberrationCont, -1);
    rig.w.Frames(10);
    EXPECT_FLOAT_EQ(rig.aberration->intensity, falling) << "a negative count changes nothing";
}

TEST(CameraShake, SetAberationValueJumpsToOneHoldsWhileRequestedThenFallsTwentyFrames) {
    CameraRig rig;
    rig.aberration->intensity = 0;
    GameObject* cam = rig.shake->gameObject();
    SendMessage(cam, "SetAberation", true);
    rig.w.Frames(2);
    SendMessage(cam, "SetAberationValue");
    EXPECT_FLOAT_EQ(rig.aberration->intensity, 1);
    rig.w.Frames(10);
    EXPECT_FLOAT_EQ(rig.aberration->intensity, 1) << "no growth above 0.5, no fall either";
    SendMessage(cam, "SetAberation", false);
    auto [down, bottom] = RunUntilSteady(rig);
    // Twenty steps of 0.05 from 1 come to 0 in exact arithmetic. The value is expected to be just
    // below 0 by then, so this count rests on float rounding and would shift with a different step
    // or order of sums.
    EXPECT_EQ(down, 20);
    EXPECT_LT(bottom, 0);
}

TEST(CameraShake, TheEffectIsFoundOnTheVolumeObject) {
    TestWorld w;
    GameObject* volume = w.Create("Volume");
    auto* fx = volume->AddComponent<ChromaticAberration>();
    GameObject* cam = w.Create("Main Camera");
    // A second effect on the camera, there to show that the volume's effect is chosen over it and
    // that this one stays untouched.
    auto* own = cam->AddComponent<ChromaticAberration>();
    auto* shake = cam->AddComponent<CameraShake>();
    shake->volume = volume;
    w.Frames(1);
    EXPECT_EQ(shake->aberrationProfile(), fx);
    SendMessage(cam, "SetAberationValue");
    EXPECT_FLOAT_EQ(fx->intensity, 1);
    EXPECT_FLOAT_EQ(own->intensity, 0);
}

}  // namespace

// The player's comfort options, read at the moment each request comes.
TEST(CameraShakeOptions, TheShakeChoiceScalesEveryRequestAndOffStopsThemAll) {
    struct Case {
        int percent;
        float expected;  // strength of a 20-frame, strength-8 request
    };
    for (const Case c : {Case{100, 8}, Case{50, 4}, Case{25, 2}, Case{0, 0}}) {
        SCOPED_TRACE(c.percent);
        CameraRig rig;
        OptionsStore::Of(rig.w.engine()).Set(GameOptions::kScreenShake, c.percent);
        rig.Shake(20, 8);
        EXPECT_FLOAT_EQ(rig.amplitude(), c.expected);
        const std::vector<float> a = Amplitudes(rig, 21);
        // The percentage scales the strength and not the length: at 50, strength 8 becomes 4 but
        // still holds through frame 20.
        EXPECT_FLOAT_EQ(a[19], c.expected) << "lasts its frames";
        EXPECT_FLOAT_EQ(a[20], 0);
    }
}

TEST(CameraShakeOptions, AberrationOffKeepsTheEffectAtZeroAndFlashesOffSkipTheJump) {
    CameraRig rig;
    OptionsStore& options = OptionsStore::Of(rig.w.engine());
    options.Set(GameOptions::kFlashes, 0);
    SendMessage(rig.shake->gameObject(), "SetAberationValue");
    EXPECT_LT(rig.aberration->intensity, 1) << "no jump to full strength without flashes";
    options.Set(GameOptions::kFlashes, 1);
    SendMessage(rig.shake->gameObject(), "SetAberationValue");
    EXPECT_FLOAT_EQ(rig.aberration->intensity, 1);

    options.Set(GameOptions::kAberration, 0);
    SendMessage(rig.shake->gameObject(), "SetAberation", true);
    // The intensity starts from the jump to 1. Falling by 0.05 a frame would leave it at 0.5 after
    // ten frames, so 0 shows the option forces it down.
    rig.w.Frames(10);
    EXPECT_FLOAT_EQ(rig.aberration->intensity, 0);
    options.Set(GameOptions::kAberration, 1);  // back on: the open request shows again
    // The request sent while the option was off still counts as open, so five frames climb to
    // about 0.25.
    rig.w.Frames(5);
    EXPECT_GT(rig.aberration->intensity, 0.2f);
}
