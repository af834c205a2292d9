// The level's sound-effect player: which clip each message plays, the shot and impact throttles, the
// random variants, the stored switch and the pitch slide at the player's death.
#include "audio/AudioManagerController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/core/SettingsStore.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIRect.h"
#include "progress/GameKeys.h"
#include "support/AudioTestKit.h"
#include "support/TestWorld.h"

namespace {

using Clips = std::vector<std::string>;

// A fixture shared by the tests: SetUp leaves one effect player with the sound switch on, having
// already run its first frame. A test that needs the switch off has to build the player again.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Build(1); }

    // A fresh "AudioManager" whose clip fields name clips after themselves ("hurt1" plays "hurt1").
    void Build(int soundSwitch) {
        // The switch is stored before the player exists, because the frame at the end of Build is
        // the first chance the player has to act on it.
        world.engine().settings().SetInt(GameKeys::kSound, soundSwitch);
        GameObject* o = world.Create("AudioManager");
        source = o->AddComponent<AudioSource>();
        // A volume other than 0 or 1, so a test can tell a volume that was left alone from one
        // that was muted.
        source->volume = 0.8f;
        manager = o->AddComponent<AudioManagerController>();
        // Walking the reflected fields fills each string field with its own name. A message wired
        // to the wrong field then shows up in Heard() under that field's name, and a new clip
        // field needs no extra line here.
        for (const FieldInfo& f : manager->Info().fields())
            if (f.type.kind == FieldKind::String) *static_cast<std::string*>(f.address(manager)) = f.name;
        world.Frames(1);
    }
    void Send(const char* message) { manager->SendMessage(manager->gameObject(), message); }
    Clips Heard() const { return source->oneShotClips(); }

    TestWorld world{7};
    // The kit is built from the world, so it has to be declared after it: members are constructed
    // in declaration order and destroyed in reverse.
    AudioTestKit kit{world, kAudioManagerClips};
    AudioSource* source = nullptr;
    AudioManagerController* manager = nullptr;
};

TEST_F(AudioManagerTest, EachMessagePlaysItsOwnClipOnceOverTheOthers) {
    struct Case {
        const char* message;
        const char* clip;
    };
    // The messages and the clip fields follow no common spelling, as in "anotherEXPLOSION" playing
    // "die", so each pair is written out.
    const Case cases[] = {{"Hurt1", "hurt1"},
                          {"dashh", "dash"},
                          {"healtt", "healt"},
                          {"parryy", "parry"},
                          {"parryShieldd", "parryShield"},
                          {"cargarBolas", "cargarbolas"},
                          {"asteroidd", "asteroid"},
                          {"bolasshot", "bolasShot"},
                          {"PlayerRIP", "playerRip"},
                          {"PlayerHurt", "playerHurt"},
                          {"PowerUP", "powerUP"},
                          {"BossRIP", "BOSSRIP"},
                          {"anotherEXPLOSION", "die"},
                          {"AbilityReady", "abilityReady"}};
    Clips want;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Send(c.message);
        want.push_back(c.clip);
        // The whole list is compared, in order. No frame runs between the sends, so after the
        // third message it must read hurt1, dash, healt: a clip played twice, or one that cut off
        // an earlier clip, fails here.
        EXPECT_EQ(Heard(), want) << "plays once, on top of what already sounds";
    }
}

TEST_F(AudioManagerTest, RandomSetsPlayEveryVariantAndNothingElse) {
    struct Case {
        const char* message;
        std::set<std::string> variants;
    };
    const Case cases[] = {
        {"Die1", {"die1", "die2"}},
        {"CoinSound", {"CoinGrab1", "CoinGrab2"}},
        {"ShootCollision", {"shootCollision1", "shootCollision2"}},
        {"ShootEmane", {"shootEmane1", "shootEmane2", "shootEmane3", "shootEmane4", "shootEmane5"}}};
    // ShootCollision writes a log line each time it sounds; the capture keeps sixty of them out of
    // the test output.
    LogCapture quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::set<std::string> seen;
        // With even draws, the chance that 60 tries miss one of the five shot variants is about 5
        // * 0.8^60, under one in 100,000. The world's seed is fixed, so the outcome does not
        // change from run to run.
        for (int i = 0; i < 60; ++i) {
            world.Frames(6);  // past any throttle, and the earlier one-shots have ended
            source->Stop();
            Send(c.message);
            const Clips heard = Heard();
            // This has to stop the test on failure, since heard[0] below needs an element.
            ASSERT_EQ(heard.size(), 1u);
            seen.insert(heard[0]);
        }
        // Set equality works both ways: a variant that is never drawn fails, and so does a clip
        // from outside the set.
        EXPECT_EQ(seen, c.variants);
    }
}

TEST_F(AudioManagerTest, ShotsAndCoinsAreThrottledToOnePerFifteenHundredths) {
    struct Case {
        const char* message;
        // A pointer to member lets the one loop read whichever flag belongs to the message; the
        // flag is true while that message's throttle is closed.
        bool AudioManagerController::*flag;
    };
    const Case cases[] = {{"ShootEmane", &AudioManagerController::flag1},
                          {"CoinSound", &AudioManagerController::flag3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        world.Frames(10);
        // Emptying the source makes the counts below start from zero for each case.
        source->Stop();
        for (int i = 0; i < 10; ++i) Send(c.message);
        EXPECT_EQ(Heard().size(), 1u) << "ten in one frame sound once";
        world.Frames(4);  // 0.133 s: still inside the window
        Send(c.message);
        EXPECT_EQ(Heard().size(), 1u) << "dropped, not delayed";
        world.Frames(1);  // 0.167 s after the first
        EXPECT_FALSE(manager->*c.flag);
        Send(c.message);
        EXPECT_EQ(Heard().size(), 2u);
        // Ten more frames, 0.33 s, would give a queued sound time to come out; a count still at 2
        // shows that refused messages are discarded.
        world.Frames(10);
        EXPECT_EQ(Heard().size(), 2u) << "a dropped one never sounds later";
    }
}

TEST_F(AudioManagerTest, CoinsShotsAndImpactsHaveThrottlesOfTheirOwn) {
    LogCapture quiet;
    Send("CoinSound");
    Send("ShootEmane");
    Send("ShootCollision");
    // All three are sent within one frame, so a single flag shared between them would let only the
    // first through and give 1.
    EXPECT_EQ(Heard().size(), 3u) << "a coin does not hold back a shot or an impact";
}

TEST_F(AudioManagerTest, ImpactsAreThrottledApartFromShotsAndLogged) {
    LogCapture log;
    Send("ShootEmane");
    Send("ShootCollision");
    Send("ShootCollision");
    EXPECT_EQ(Heard().size(), 2u) << "a shot and an impact in the same frame both sound";
    // The complete log is compared, so this also shows that the shot wrote nothing.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"sonido de colision"}))
        << "a dropped impact logs nothing";
    // Five frames are 0.167 s, enough for the impact throttle to open again.
    world.Frames(5);
    Send("ShootCollision");
    EXPECT_EQ(Heard().size(), 3u);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(AudioManagerTest, SoundSwitchOffMutesFromTheStartButEverythingStillRuns) {
    // SetUp has already built a player with the switch on. It is destroyed and given a frame to go
    // before a second object named "AudioManager" is made.
    world.scene().Destroy(manager->gameObject());
    world.Frames(1);
    Build(0);
    // Build set 0.8 on the source, so a zero here is the player's own doing.
    EXPECT_EQ(source->volume, 0.0f);
    LogCapture log;
    Send("ShootCollision");
    EXPECT_TRUE(manager->flag2) << "the throttle still runs";
    EXPECT_EQ(log.lines().size(), 1u);
    Send("CalmDown");
    world.Frames(3);
    EXPECT_LT(source->pitch, 1.0f) << "and so does the slide";
    EXPECT_GT(kit.audio().mixer().ActiveVoices(), 0) << "voices run, silently";
}

TEST_F(AudioManagerTest, SwitchOnKeepsTheScenesVolume) {
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
}

TEST_F(AudioManagerTest, CalmDownSlidesThePitchToSilenceAndKeepsItThere) {
    Send("CalmDown");
    // Sending the message runs the first step before it returns: 1 - 0.005 = 0.995, with no frame
    // in between.
    EXPECT_NEAR(source->pitch, 0.995f, 1e-5f) << "the first step runs at once";
    world.Frames(10);
    // A frame of 1/30 s spans about three waits of 0.01 s, so ten frames make some 33 steps and
    // bring the pitch to about 0.83. The tolerance is smaller than one step, so a single step too
    // many or too few fails.
    EXPECT_NEAR(source->pitch, 1 - TestWorld::LoopSteps(10, 0.01f) * 0.005f, 1e-3f)
        << "one step of 0.005 per wait of 0.01 s, several a frame";
    world.Frames(19);
    EXPECT_GT(source->pitch, 0.0f) << "the slide takes 2 s";
    Send("Hurt1");
    // This makes 61 frames in all, 2.03 s, just past the 200 steps of 0.01 s that bring the pitch
    // from 1 to 0.
    world.Frames(32);
    EXPECT_NEAR(source->pitch, 0.0f, 1e-4f);
    EXPECT_FALSE(manager->IsRoutineRunning("CalmDownCorroutine")) << "200 steps, then done";
    EXPECT_EQ(Heard(), Clips{"hurt1"}) << "a sound played during the slide stretches: it has not ended";
}

TEST_F(AudioManagerTest, TwoSlidesRunTogetherAndStopAtZero) {
    Send("CalmDown");
    world.Frames(10);
    Send("CalmDown");
    world.Frames(5);
    // What the first slide alone would reach after 15 frames, about 0.75. The second adds its own
    // five frames of steps, so the pitch should be near 0.67; a second message that was ignored
    // would leave it at 0.75.
    const float single = 1.0f - TestWorld::LoopSteps(15, 0.01f) * 0.005f;
    EXPECT_NEAR(source->pitch, single - TestWorld::LoopSteps(5, 0.01f) * 0.005f, 1e-3f);
    world.Frames(300);
    // Both routines lower the same pitch, so the stop at zero has to hold whichever of them takes
    // the last step.
    EXPECT_GE(source->pitch, 0.0f) << "never below silence";
    EXPECT_NEAR(source->pitch, 0.0f, 1e-4f);
}

// A camera at the origin whose view spans x -16..16 (size 9, aspect 16/9).
class AudioManagerPanTest : public AudioManagerTest {
protected:
    void SetUp() override {
        // The base set-up must run first, as it creates the player that these tests question.
        AudioManagerTest::SetUp();
        GameObject* cam = world.Create("Main Camera");
        cam->tag = "MainCamera";
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 9;
        camera->aspect = 16.0f / 9.0f;
        world.Frames(1);
    }
};

TEST_F(AudioManagerPanTest, ASoundIsPlacedWhereItsSenderIsInTheView) {
    struct Case {
        const char* what;
        Vec3 at;
        bool ui;
        float pan;
    };
    // The pan is x divided by the half width of 16, held to -1..1: 4 / 16 = 0.25, while 80 / 16 =
    // 5 becomes 1. The heights differ to show that y plays no part. The last sender stands at x
    // -16, which would give -1 if it were not a UI element.
    const Case cases[] = {{"left edge", {-16, 3, 0}, false, -1.0f},
                          {"half way left", {-8, -5, 0}, false, -0.5f},
                          {"middle", {0, 7, 0}, false, 0.0f},
                          {"a quarter right", {4, 0, 0}, false, 0.25f},
                          {"right edge", {16, 0, 0}, false, 1.0f},
                          {"far off to the right", {80, 0, 0}, false, 1.0f},
                          {"a button of the screen", {-16, 0, 0}, true, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* sender = world.Create("sender", c.at);
        if (c.ui) sender->AddComponent<UIRect>();
        EXPECT_NEAR(manager->PanOf(sender), c.pan, 1e-4f);
    }
    EXPECT_EQ(manager->PanOf(nullptr), 0.0f) << "a message without a sender plays in the middle";
}

TEST_F(AudioManagerPanTest, TheMixKeepsALeftSoundLouderOnTheLeft) {
    struct Case {
        float x;
        int louder;  // -1: left channel, 1: right, 0: both the same
    };
    for (const Case& c : {Case{-12, -1}, Case{0, 0}, Case{12, 1}}) {
        SCOPED_TRACE(c.x);
        world.Frames(40);  // earlier tones have ended
        GameObject* sender = world.Create("enemy", {c.x, 0, 0});
        // The free function is used here because it carries a sender, from which the pan is taken;
        // the fixture's Send passes none.
        SendMessage(manager->gameObject(), "Hurt1", {}, sender);
        Mixer& mixer = kit.audio().mixer();
        ASSERT_EQ(mixer.channels(), 2);
        // Room for 256 stereo frames, interleaved: left samples at even indexes, right ones at
        // odd.
        std::vector<float> out(2 * 256);
        mixer.Mix(out.data(), 256);
        double left = 0, right = 0;
        for (int i = 0; i < 256; ++i) {
            // Samples swing around zero, so plain sums would cancel out; absolute values measure
            // loudness.
            left += std::fabs(out[2 * i]);
            right += std::fabs(out[2 * i + 1]);
        }
        // Without this check, two silent channels would count as equal and pass the middle case.
        ASSERT_GT(left + right, 0.0) << "the tone sounds";
        if (c.louder == 0) {
            EXPECT_DOUBLE_EQ(left, right);
        } else {
            EXPECT_GT(c.louder < 0 ? left : right, 1.5 * (c.louder < 0 ? right : left));
        }
    }
}

TEST_F(AudioManagerTest, SetVolumeSetsTheSourceVolume) {
    manager->SendMessage(manager->gameObject(), "SetVolume", 0.25f);
    EXPECT_FLOAT_EQ(source->volume, 0.25f);
}

}  // namespace
