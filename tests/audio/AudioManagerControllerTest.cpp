// The level's sound-effect player: which clip each message plays, the shot and impact throttles, the
// random variants, the stored switch and the pitch slide at the player's death.
#include "audio/AudioManagerController.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/SettingsStore.h"
#include "progress/GameKeys.h"
#include "support/AudioTestKit.h"
#include "support/TestWorld.h"

namespace {

using Clips = std::vector<std::string>;

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Build(1); }

    // A fresh "AudioManager" whose clip fields name clips after themselves ("hurt1" plays "hurt1").
    void Build(int soundSwitch) {
        world.engine().settings().SetInt(GameKeys::kSound, soundSwitch);
        GameObject* o = world.Create("AudioManager");
        source = o->AddComponent<AudioSource>();
        source->volume = 0.8f;
        manager = o->AddComponent<AudioManagerController>();
        for (const FieldInfo& f : manager->Info().fields())
            if (f.type.kind == FieldKind::String) *static_cast<std::string*>(f.address(manager)) = f.name;
        world.Frames(1);
    }
    void Send(const char* message) { manager->SendMessage(manager->gameObject(), message); }
    Clips Heard() const { return source->oneShotClips(); }

    TestWorld world{7};
    AudioTestKit kit{world, kAudioManagerClips};
    AudioSource* source = nullptr;
    AudioManagerController* manager = nullptr;
};

TEST_F(AudioManagerTest, EachMessagePlaysItsOwnClipOnceOverTheOthers) {
    struct Case {
        const char* message;
        const char* clip;
    };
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
    LogCapture quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::set<std::string> seen;
        for (int i = 0; i < 60; ++i) {
            world.Frames(6);  // past any throttle, and the earlier one-shots have ended
            source->Stop();
            Send(c.message);
            const Clips heard = Heard();
            ASSERT_EQ(heard.size(), 1u);
            seen.insert(heard[0]);
        }
        EXPECT_EQ(seen, c.variants);
    }
}

TEST_F(AudioManagerTest, ShotsAreThrottledToOnePerFifteenHundredths) {
    for (int i = 0; i < 10; ++i) Send("ShootEmane");
    EXPECT_EQ(Heard().size(), 1u) << "ten shots in one frame sound once";
    world.Frames(4);  // 0.133 s: still inside the window
    Send("ShootEmane");
    EXPECT_EQ(Heard().size(), 1u) << "dropped, not delayed";
    world.Frames(1);  // 0.167 s after the first
    EXPECT_FALSE(manager->flag1);
    Send("ShootEmane");
    EXPECT_EQ(Heard().size(), 2u);
    world.Frames(10);
    EXPECT_EQ(Heard().size(), 2u) << "a dropped shot never sounds later";
}

TEST_F(AudioManagerTest, ImpactsAreThrottledApartFromShotsAndLogged) {
    LogCapture log;
    Send("ShootEmane");
    Send("ShootCollision");
    Send("ShootCollision");
    EXPECT_EQ(Heard().size(), 2u) << "a shot and an impact in the same frame both sound";
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"sonido de colision"}))
        << "a dropped impact logs nothing";
    world.Frames(5);
    Send("ShootCollision");
    EXPECT_EQ(Heard().size(), 3u);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(AudioManagerTest, SoundSwitchOffMutesFromTheStartButEverythingStillRuns) {
    world.scene().Destroy(manager->gameObject());
    world.Frames(1);
    Build(0);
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
    EXPECT_NEAR(source->pitch, 0.995f, 1e-5f) << "the first step runs at once";
    world.Frames(10);
    EXPECT_NEAR(source->pitch, 1 - TestWorld::LoopSteps(10, 0.01f) * 0.005f, 1e-3f)
        << "one step of 0.005 per wait of 0.01 s, several a frame";
    world.Frames(19);
    EXPECT_GT(source->pitch, 0.0f) << "the slide takes 2 s";
    Send("Hurt1");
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
    const float single = 1.0f - TestWorld::LoopSteps(15, 0.01f) * 0.005f;
    EXPECT_NEAR(source->pitch, single - TestWorld::LoopSteps(5, 0.01f) * 0.005f, 1e-3f);
    world.Frames(300);
    EXPECT_GE(source->pitch, 0.0f) << "never below silence";
    EXPECT_NEAR(source->pitch, 0.0f, 1e-4f);
}

TEST_F(AudioManagerTest, SetVolumeSetsTheSourceVolume) {
    manager->SendMessage(manager->gameObject(), "SetVolume", 0.25f);
    EXPECT_FLOAT_EQ(source->volume, 0.25f);
}

}  // namespace
