// The level's music: the drawn track and its clips, the fade-in, the pitch slide and the fade-out.
#include "audio/musicScript.h"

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

// Notes every clip the music player starts, frame by frame.
class ClipWatch : public Component {
    SF_COMPONENT(ClipWatch, Component)
public:
    std::vector<std::string> starts;
    void Update() override {
        auto* s = GetComponent<AudioSource>();
        const double at = s->playbackPosition();
        if (s->clip != last_ || at < lastAt_) starts.push_back(s->clip);
        last_ = s->clip;
        lastAt_ = at;
    }

private:
    std::string last_;
    double lastAt_ = 0;
};

struct Rig {
    explicit Rig(uint64_t seed, int musicSwitch = 1) : world(seed) {
        world.engine().settings().SetInt(GameKeys::kMusic, musicSwitch);
        kit.AddClip("xxintro", 0.5);
        kit.AddClip("xx", 1.0);
        kit.AddClip("biscuitsLoop", 1.0);
        kit.AddClip("thermalLoop", 1.0);
        GameObject* o = world.Create("MusicManager");
        source = o->AddComponent<AudioSource>();
        music = o->AddComponent<musicScript>();
        music->xxintro = "xxintro";
        music->xx = "xx";
        music->biscuitsLoop = "biscuitsLoop";
        music->thermalLoop = "thermalLoop";
        world.Frames(1);
    }
    void Send(const char* message) { music->SendMessage(music->gameObject(), message); }

    TestWorld world;
    AudioTestKit kit{world, {}};
    AudioSource* source = nullptr;
    musicScript* music = nullptr;
};

TEST(MusicTest, EveryTrackIsDrawnAndStartsWithItsFirstClip) {
    const char* first[] = {"xxintro", "biscuitsLoop", "thermalLoop"};
    std::set<int> drawn;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Rig r(seed);
        ASSERT_GE(r.music->randomMusic, 0);
        ASSERT_LE(r.music->randomMusic, 2);
        drawn.insert(r.music->randomMusic);
        EXPECT_EQ(r.source->clip, first[r.music->randomMusic]);
        EXPECT_TRUE(r.source->isPlaying());
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
}

uint64_t SeedForTrack(int track) {
    for (uint64_t seed = 1;; ++seed)
        if (Rig(seed).music->randomMusic == track) return seed;
}

TEST(MusicTest, TrackZeroPlaysItsOpeningOnceThenItsBodyOverAndOver) {
    Rig r(SeedForTrack(0));
    ClipWatch* watch = r.music->gameObject()->AddComponent<ClipWatch>();
    r.world.Seconds(4);
    ASSERT_FALSE(watch->starts.empty());
    EXPECT_EQ(watch->starts.front(), "xxintro");
    const std::vector<std::string> rest(watch->starts.begin() + 1, watch->starts.end());
    EXPECT_GE(rest.size(), 3u) << "the 1 s body repeats after the 0.5 s opening";
    for (const std::string& clip : rest) EXPECT_EQ(clip, "xx") << "the opening never comes back";
}

TEST(MusicTest, OtherTracksRepeatWithoutEnding) {
    for (int track : {1, 2}) {
        Rig r(SeedForTrack(track));
        const std::string clip = r.source->clip;
        r.world.Seconds(3.5f);
        EXPECT_TRUE(r.source->isPlaying());
        EXPECT_EQ(r.source->clip, clip);
    }
}

TEST(MusicTest, FadeInRisesToFourTenthsThenStops) {
    Rig r(3);
    const float early = r.source->volume;
    EXPECT_GT(early, 0.0f) << "the first raise comes at start";
    EXPECT_LE(early, 0.0101f);
    r.world.Frames(10);
    EXPECT_NEAR(r.source->volume, early + (TestWorld::LoopSteps(10, 0.01f) - 1) * 0.005f, 1e-3f)
        << "one raise of 0.005 per wait of 0.01 s";
    r.world.Frames(13);
    EXPECT_LT(r.source->volume, 0.4f) << "80 raises take 0.8 s";
    r.world.Frames(3);
    EXPECT_GE(r.source->volume, 0.4f);
    EXPECT_LT(r.source->volume, 0.4051f) << "no raise after the volume reached 0.4";
    EXPECT_FALSE(r.music->IsRoutineRunning("UpgradeVolumen"));
}

TEST(MusicTest, WithMusicOffTheTrackPlaysSilently) {
    Rig r(3, 0);
    r.world.Frames(30);
    EXPECT_EQ(r.source->volume, 0.0f);
    EXPECT_TRUE(r.source->isPlaying());
    EXPECT_FALSE(r.music->IsRoutineRunning("UpgradeVolumen"));
}

TEST(MusicTest, CalmDownSlidesThePitchToZero) {
    Rig r(3);
    r.Send("CalmDown");
    r.world.Frames(30);
    EXPECT_NEAR(r.source->pitch, 1 - TestWorld::LoopSteps(30, 0.01f) * 0.005f, 1e-3f);
    r.world.Frames(30);
    EXPECT_NEAR(r.source->pitch, 0.0f, 1e-4f);
    EXPECT_GE(r.source->pitch, 0.0f);
}

TEST(MusicTest, DegradeAfterCalmDownFadesWhileThePitchIsLow) {
    Rig r(3);
    r.world.Frames(100);  // faded in to 0.4
    r.Send("CalmDown");
    r.world.Frames(15);
    const float before = r.source->volume;
    r.Send("Degrade");
    EXPECT_TRUE(r.music->IsRoutineRunning("CalmDownCorroutine"));
    r.world.Frames(15);
    EXPECT_NEAR(r.source->volume, before - TestWorld::LoopSteps(15, 0.01f) * 0.002f, 1e-3f);
    EXPECT_NEAR(r.source->pitch, 1 - TestWorld::LoopSteps(30, 0.01f) * 0.005f, 1e-3f)
        << "the slide went on beside the fade";
    r.world.Frames(400);
    EXPECT_EQ(r.source->volume, 0.0f) << "the fade stops at silence";
}

}  // namespace
