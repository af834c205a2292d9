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
#include "support/BossFightKit.h"
#include "support/TestWorld.h"

namespace {

// Notes every clip the music player starts, frame by frame.
class ClipWatch : public Component {
    SF_COMPONENT(ClipWatch, Component)
public:
    std::vector<std::string> starts;
    void Update() override {
        // The source is looked up on the watcher's own object, so the watcher has to be added to
        // the object that plays the music.
        auto* s = GetComponent<AudioSource>();
        const double at = s->playbackPosition();
        // A start is either a change of clip or a position that moved backwards. When a 1 s loop
        // goes from 0.98 to 0.01 the clip stays the same, and only the second test notices the
        // repeat.
        if (s->clip != last_ || at < lastAt_) starts.push_back(s->clip);
        last_ = s->clip;
        lastAt_ = at;
    }

private:
    std::string last_;
    double lastAt_ = 0;
};

struct Rig {
    // The seed decides which track is drawn; the length of the opening can be set so that a test
    // may stay inside it.
    explicit Rig(uint64_t seed, int musicSwitch = 1, double introSeconds = 0.5) : world(seed) {
        world.engine().settings().SetInt(GameKeys::kMusic, musicSwitch);
        kit.AddClip("xxintro", introSeconds);
        kit.AddClip("xx", 1.0);
        kit.AddClip("biscuitsLoop", 1.0);
        kit.AddClip("thermalLoop", 1.0);
        kit.AddClip("xxBoss", 1.0);
        kit.AddClip("biscuitsBoss", 1.0);
        kit.AddClip("thermalBoss", 1.0);
        GameObject* o = world.Create("MusicManager");
        source = o->AddComponent<AudioSource>();
        music = o->AddComponent<musicScript>();
        // The clip fields must be filled before the frame at the end of the constructor, since the
        // track is drawn and its first clip started by the time that frame is over.
        music->xxintro = "xxintro";
        music->xx = "xx";
        music->biscuitsLoop = "biscuitsLoop";
        music->thermalLoop = "thermalLoop";
        music->xxBoss = "xxBoss";
        music->biscuitsBoss = "biscuitsBoss";
        music->thermalBoss = "thermalBoss";
        world.Frames(1);
    }
    void Send(const char* message) { music->SendMessage(music->gameObject(), message); }

    TestWorld world;
    // The kit starts without clips; the constructor adds them itself to choose their lengths.
    AudioTestKit kit{world, {}};
    AudioSource* source = nullptr;
    musicScript* music = nullptr;
};

TEST(MusicTest, EveryTrackIsDrawnAndStartsWithItsFirstClip) {
    const char* first[] = {"xxintro", "biscuitsLoop", "thermalLoop"};
    std::set<int> drawn;
    // With even draws, 40 seeds would miss one of the three tracks less than once in a million,
    // and as the seeds are fixed the result repeats.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Rig r(seed);
        ASSERT_GE(r.music->randomMusic, 0);
        // The range is asserted first because the value indexes the array of first clips below.
        ASSERT_LE(r.music->randomMusic, 2);
        drawn.insert(r.music->randomMusic);
        EXPECT_EQ(r.source->clip, first[r.music->randomMusic]);
        EXPECT_TRUE(r.source->isPlaying());
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
}

// Builds a whole rig for seed 1, 2 and so on until one draws the wanted track, which must be 0, 1
// or 2. Callers rely on a new rig with that seed drawing the same track again, even with the music
// off or a longer opening.
uint64_t SeedForTrack(int track) {
    for (uint64_t seed = 1;; ++seed)
        if (Rig(seed).music->randomMusic == track) return seed;
}

TEST(MusicTest, TrackZeroPlaysItsOpeningOnceThenItsBodyOverAndOver) {
    Rig r(SeedForTrack(0));
    ClipWatch* watch = r.music->gameObject()->AddComponent<ClipWatch>();
    r.world.Seconds(4);
    // The iterator begin() + 1 below is valid only if at least one start was noted.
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
        // Three and a half lengths of the 1 s clip, so a track that did not loop would have
        // stopped by now.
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
    // The count from LoopSteps includes the step taken at once, which is already part of the early
    // volume, hence the minus one.
    EXPECT_NEAR(r.source->volume, early + (TestWorld::LoopSteps(10, 0.01f) - 1) * 0.005f, 1e-3f)
        << "one raise of 0.005 per wait of 0.01 s";
    r.world.Frames(13);
    EXPECT_LT(r.source->volume, 0.4f) << "80 raises take 0.8 s";
    r.world.Frames(3);
    EXPECT_GE(r.source->volume, 0.4f);
    // Eighty raises of 0.005 make 0.4, but rounding may leave the sum a hair below, and one more
    // raise then gives 0.405. The bound allows that one and no second.
    EXPECT_LT(r.source->volume, 0.4051f) << "no raise after the volume reached 0.4";
    EXPECT_FALSE(r.music->IsRoutineRunning("UpgradeVolumen"));
}

TEST(MusicTest, WithMusicOffTheTrackPlaysSilently) {
    Rig r(3, 0);
    // One second, longer than the 0.8 s a fade-in takes, so a fade that ran despite the switch
    // would show.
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
    // Half a second, about 50 steps, puts the pitch near 0.75, so the slide is still under way
    // when the fade begins.
    r.world.Frames(15);
    const float before = r.source->volume;
    r.Send("Degrade");
    EXPECT_TRUE(r.music->IsRoutineRunning("CalmDownCorroutine"));
    r.world.Frames(15);
    // About 50 steps of 0.002 take some 0.1 off the volume, from 0.4 to 0.3.
    EXPECT_NEAR(r.source->volume, before - TestWorld::LoopSteps(15, 0.01f) * 0.002f, 1e-3f);
    EXPECT_NEAR(r.source->pitch, 1 - TestWorld::LoopSteps(30, 0.01f) * 0.005f, 1e-3f)
        << "the slide went on beside the fade";
    // From 0.4 the whole fade needs about 200 steps, 2 s; these 13 s leave ample time to show it
    // does not go below zero.
    r.world.Frames(400);
    EXPECT_EQ(r.source->volume, 0.0f) << "the fade stops at silence";
}

// Each track's boss layer comes in over its loop during a fight, in step with it and at the track's
// volume, and settles away after the fight; nothing of it sounds before.
TEST(MusicBossLayer, RisesInAFightAndSettlesAfter) {
    const char* layers[] = {"xxBoss", "biscuitsBoss", "thermalBoss"};
    for (int track : {0, 1, 2}) {
        SCOPED_TRACE(track);
        Rig r(SeedForTrack(track));
        r.world.Seconds(5);  // faded in; track 0 is past its opening
        EXPECT_EQ(r.music->bossMix(), 0.0f);
        EXPECT_EQ(r.music->bossLayer(), nullptr) << "no layer before any fight";
        BossFightParts fight = MakeBossFight(r.world, "Boss", {}, 100, true);
        // The fight is noticed within a second (the scene's bars are looked for once a second).
        int frames = 0;
        while (r.music->bossMix() == 0 && frames < 45) r.world.Frames(1), ++frames;
        // The limit of 45 frames is 1.5 s: the one second between looks plus some slack.
        ASSERT_LT(frames, 45) << "the fight is noticed";
        r.world.Seconds(1);
        // The rise takes 2 s. The frame that noticed the fight has already added a little, which
        // the tolerance covers.
        EXPECT_NEAR(r.music->bossMix(), 0.5f, 0.05f) << "half way in after half the rise";
        AudioSource* layer = r.music->bossLayer();
        ASSERT_NE(layer, nullptr);
        EXPECT_TRUE(layer->isPlaying());
        EXPECT_EQ(layer->clip, layers[track]);
        EXPECT_NEAR(layer->playbackPosition(), r.source->playbackPosition(), 1e-6) << "in step";
        r.world.Seconds(1.5f);
        EXPECT_EQ(r.music->bossMix(), 1.0f);
        EXPECT_FLOAT_EQ(layer->volume, r.source->volume) << "full: as loud as the track";

        fight.boss->health = 0;  // the boss falls: the fight is over
        r.world.Seconds(2);
        EXPECT_NEAR(r.music->bossMix(), 0.5f, 0.05f) << "settling over 4 s";
        // The layer's volume is the track's times the mix, here about 0.4 * 0.5 = 0.2.
        EXPECT_NEAR(layer->volume, r.source->volume * r.music->bossMix(), 1e-6f);
        r.world.Seconds(2.5f);
        EXPECT_EQ(r.music->bossMix(), 0.0f);
        EXPECT_FALSE(layer->isPlaying()) << "settled: the layer's voice is let go";
    }
}

TEST(MusicBossLayer, FollowsTheMusicSwitchAndThePitchSlide) {
    // Track 1 has no opening, so nothing but the fight decides when the layer starts.
    Rig r(SeedForTrack(1), 0);
    MakeBossFight(r.world, "Boss", {}, 100, true);
    // Up to 1 s to notice the fight and 2 s to rise: the mix is full by now, so the layer's volume
    // can be compared with the track's directly.
    r.world.Seconds(4);
    ASSERT_NE(r.music->bossLayer(), nullptr);
    EXPECT_EQ(r.music->bossLayer()->volume, 0.0f) << "music off: the layer is silent too";
    r.source->volume = 0.4f;  // the switch turned back on
    r.Send("CalmDown");
    r.world.Frames(50);
    EXPECT_FLOAT_EQ(r.music->bossLayer()->volume, 0.4f);
    // A frame holds at most four steps of 0.005, which is the 0.02 allowed here.
    EXPECT_NEAR(r.music->bossLayer()->pitch, r.source->pitch, 0.02f) << "a frame behind at most";
    EXPECT_LT(r.music->bossLayer()->pitch, 0.8f) << "the layer slides down with the track";
}

TEST(MusicBossLayer, TheOpeningOfTrackZeroHasNoLayer) {
    Rig r(SeedForTrack(0), 1, 3.0);  // a 3 s opening
    MakeBossFight(r.world, "Boss", {}, 100, true);
    r.world.Seconds(2);  // the fight is on, inside the opening
    ASSERT_EQ(r.source->clip, "xxintro");
    // The mix rises during the opening as well, although no layer sounds yet.
    EXPECT_GT(r.music->bossMix(), 0.0f);
    // A layer not yet created and one that exists but is not playing are both accepted.
    EXPECT_TRUE(!r.music->bossLayer() || !r.music->bossLayer()->isPlaying());
    // At 3.5 s the 3 s opening is over and the body has taken its place.
    r.world.Seconds(1.5f);
    EXPECT_EQ(r.source->clip, "xx");
    ASSERT_NE(r.music->bossLayer(), nullptr);
    EXPECT_TRUE(r.music->bossLayer()->isPlaying()) << "it joins the body";
}

}  // namespace
