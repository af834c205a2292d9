/*
 * Plays short synthetic clips through a Mixer and checks the samples it writes. There is no audio
 * device: a test queues commands such as Play, SetVolume or Stop, then calls Mix itself, which
 * carries them out and renders the frames. Voice state is therefore checked after a Mix, not
 * straight after the command. Expected values are worked out from clip position, pitch, pan and
 * gain, and the last tests cover the limiter and layers that start in step with a leader.
 */
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// At 1000 frames per second one frame lasts a millisecond, so an offset of 0.75 s is simply sample
// 750.
constexpr int kRate = 1000;

// Sample i holds scale * i, so an output value reveals which clip position was read. With the
// defaults, 100 samples peak at 0.297, low enough to stay clear of the limiter.
AudioClip Ramp(int n, float scale = 0.003f, int rate = kRate) {
    AudioClip c;
    c.name = "ramp";
    c.sampleRate = rate;
    for (int i = 0; i < n; ++i) c.samples.push_back(scale * static_cast<float>(i));
    return c;
}

// With every sample equal, a change in the output can only come from gain, or from voices starting
// and ending, not from the play position.
AudioClip Constant(int n, float value) {
    AudioClip c;
    c.name = "dc";
    c.sampleRate = kRate;
    c.samples.assign(static_cast<size_t>(n), value);
    return c;
}

// Each test gets a fresh mono mixer with four voices, running at the clips' own rate, so an output
// index is also a frame number. Within a test, voices and positions carry on from one Run to the
// next.
class MixerTest : public ::testing::Test {
protected:
    Mixer mixer{kRate, 1, 4};
    // The buffer is filled with -99 first, so a frame that Mix left unwritten, or merely added to,
    // would fail the checks.
    std::vector<float> Run(int frames) {
        std::vector<float> out(static_cast<size_t>(frames) * mixer.channels(), -99.0f);
        mixer.Mix(out.data(), frames);
        return out;
    }
};

struct PitchCase {
    float pitch;
    int framesUntilEnd;  // -1: never ends within the run
    // Called only for frames before the end; after it the test expects 0.
    std::function<float(int)> expected;
};

// At pitch 0.5, frame 3 reads position 1.5 and must give 0.0045, midway between samples 1 and 2.
// Frame 199 reads position 99.5, which has no right neighbour, so 0.297 blends with zero to
// 0.1485.
TEST_F(MixerTest, ResamplesByPitchWithLinearInterpolation) {
    const AudioClip clip = Ramp(100);
    const std::vector<PitchCase> cases = {
        {1.0f, 100, [](int i) { return 0.003f * i; }},
        {0.5f, 200,
         [](int i) { return 0.003f * (i < 199 ? i * 0.5f : 99 * 0.5f); }},  // halfway values are
                                                                            // interpolated, the last
                                                                            // one toward silence
        {2.0f, 50, [](int i) { return 0.003f * (2 * i); }},
        {0.0f, -1, [](int) { return 0.0f; }},  // silent, but the voice stays
    };
    for (const PitchCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pitch " << c.pitch);
        Mixer m(kRate, 1, 4);
        const VoiceHandle v = m.Play(clip, {1.0f, c.pitch, false, 0.0});
        std::vector<float> out(300);
        m.Mix(out.data(), 300);
        for (int i = 0; i < 300; ++i) {
            const bool sounding = c.framesUntilEnd < 0 || i < c.framesUntilEnd;
            const float want = sounding ? c.expected(i) : 0.0f;
            ASSERT_NEAR(out[i], want, 1e-5f) << "frame " << i;
        }
        // The run of 300 frames outlasts the longest finite case, 200 frames, so only the voice at
        // pitch 0 may still be there.
        EXPECT_EQ(m.IsSounding(v), c.framesUntilEnd < 0);
    }
}

TEST_F(MixerTest, PitchZeroHoldsThePositionUntilPitchReturns) {
    const AudioClip clip = Ramp(100);
    const VoiceHandle v = mixer.Play(clip, {1.0f, 1.0f, false, 0.0});
    Run(10);
    mixer.SetPitch(v, 0.0f);
    // Position 10 holds 0.03, so zeros here mean that a paused voice is silent rather than
    // repeating its current sample. The 500 frames are five times the clip's length: a position
    // that crept on would end the voice.
    for (float s : Run(500)) ASSERT_EQ(s, 0.0f);
    EXPECT_TRUE(mixer.IsSounding(v));
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    mixer.SetPitch(v, 1.0f);
    const std::vector<float> out = Run(5);
    // The first frame back must be sample 10, 0.030, exactly where the pause began.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(out[i], 0.003f * (10 + i), 1e-6f);
}

TEST_F(MixerTest, ClipsAtAnotherRateAreResampled) {
    const AudioClip clip = Ramp(100, 0.003f, 2 * kRate);  // twice the output rate: plays twice as fast
    mixer.Play(clip);
    const std::vector<float> out = Run(60);
    // The step per frame is clip rate over output rate, here 2: frame 49 reads sample 98, 0.294,
    // and the 100 samples are used up after 50 frames.
    for (int i = 0; i < 50; ++i) ASSERT_NEAR(out[i], 0.003f * 2 * i, 1e-5f);
    for (int i = 50; i < 60; ++i) ASSERT_EQ(out[i], 0.0f);
}

TEST_F(MixerTest, VolumeAndMasterScaleTheOutput) {
    const AudioClip clip = Ramp(100);
    for (float volume : {0.0f, 0.25f, 1.0f, 2.0f}) {
        for (float master : {1.0f, 0.5f}) {
            SCOPED_TRACE(::testing::Message() << "volume " << volume << " master " << master);
            Mixer m(kRate, 1, 4);
            m.SetMasterVolume(master);
            std::vector<float> out(Mixer::kRampFrames + 100);
            m.Mix(out.data(), Mixer::kRampFrames);  // let the master ramp settle
            // A new voice has its volume from its first frame, unlike a change to the master
            // volume, so the comparison needs no second settling run. Volume 2 with master 0.5
            // gives the clip back unchanged.
            m.Play(clip, {volume, 1.0f, false, 0.0});
            m.Mix(out.data(), 100);
            for (int i = 0; i < 100; ++i) ASSERT_NEAR(out[i], 0.003f * i * volume * master, 1e-5f);
        }
    }
}

TEST_F(MixerTest, VolumeChangesRampInsteadOfJumping) {
    const AudioClip clip = Constant(1000, 0.5f);
    const VoiceHandle v = mixer.Play(clip);
    // The voice must have been heard before the change, otherwise the new volume would apply at
    // once and there would be no ramp to measure.
    Run(10);
    mixer.SetVolume(v, 0.0f);
    const std::vector<float> out = Run(Mixer::kRampFrames + 10);
    for (int i = 1; i < Mixer::kRampFrames; ++i) {
        EXPECT_LT(out[i], out[i - 1]);
        // An even ramp from 0.5 to 0 falls by 0.5 / kRampFrames a frame. Together with the strict
        // fall checked above, this rules out both a jump and a plateau.
        EXPECT_LT(out[i - 1] - out[i], 0.5f / Mixer::kRampFrames + 1e-5f);
    }
    for (int i = Mixer::kRampFrames; i < Mixer::kRampFrames + 10; ++i) EXPECT_NEAR(out[i], 0.0f, 1e-6f);
    EXPECT_TRUE(mixer.IsSounding(v));  // volume 0 is not a stop
}

// A player started and silenced (or stopped) before any of it was mixed, as a start that plays a sound and
// then applies the stored sound switch does, makes no click: there was nothing heard to ramp from.
TEST_F(MixerTest, AVoiceChangedBeforeItIsHeardTakesTheChangeAtOnce) {
    const AudioClip clip = Constant(1000, 0.5f);
    const VoiceHandle silenced = mixer.Play(clip);
    mixer.SetVolume(silenced, 0.0f);
    const VoiceHandle stopped = mixer.Play(clip);
    mixer.Stop(stopped);
    for (float s : Run(Mixer::kRampFrames)) EXPECT_EQ(s, 0.0f);
    EXPECT_TRUE(mixer.IsSounding(silenced)) << "silent, not stopped";
    EXPECT_FALSE(mixer.IsSounding(stopped));
    mixer.SetVolume(silenced, 1.0f);  // heard now: the way back up ramps
    const std::vector<float> up = Run(Mixer::kRampFrames + 1);
    // A jump would give 0.5 here. Index kRampFrames, checked next, is the first frame after the
    // whole ramp, hence the extra frame in the run.
    EXPECT_LT(up[1], 0.1f);
    EXPECT_NEAR(up[Mixer::kRampFrames], 0.5f, 1e-5f);
}

TEST_F(MixerTest, OneShotsOverlapAndSum) {
    const AudioClip clip = Ramp(100);
    mixer.Play(clip);
    Run(10);
    mixer.Play(clip);
    // The first voice is 10 samples ahead. Both sound for 90 frames, the last one summing 0.297
    // and 0.267, then the first runs out and the second plays on alone.
    const std::vector<float> out = Run(95);
    for (int i = 0; i < 90; ++i) ASSERT_NEAR(out[i], 0.003f * (i + 10) + 0.003f * i, 1e-5f);
    for (int i = 90; i < 95; ++i) ASSERT_NEAR(out[i], 0.003f * i, 1e-5f);
    EXPECT_EQ(mixer.ActiveVoices(), 1);
}

TEST_F(MixerTest, VoiceLimitStealsTheOldestOneShot) {
    std::vector<AudioClip> clips;
    // Each level is double the one before, so every subset of voices has its own sum and the
    // output tells which ones are playing.
    for (float v : {0.01f, 0.02f, 0.04f, 0.08f, 0.16f}) clips.push_back(Constant(1000, v));
    std::vector<VoiceHandle> h;
    for (int i = 0; i < 4; ++i) {
        h.push_back(mixer.Play(clips[i]));
        Run(1);
    }
    EXPECT_NEAR(Run(1)[0], 0.15f, 1e-6f);
    h.push_back(mixer.Play(clips[4]));
    // The oldest voice, 0.01, is gone from the very first frame: the sum goes from 0.15 to 0.30,
    // with no fade of the stolen voice mixed in.
    EXPECT_NEAR(Run(1)[0], 0.02f + 0.04f + 0.08f + 0.16f, 1e-6f);
    EXPECT_FALSE(mixer.IsSounding(h[0]));
    for (int i = 1; i < 5; ++i) EXPECT_TRUE(mixer.IsSounding(h[i]));
    EXPECT_EQ(mixer.ActiveVoices(), 4);
    // Commands to the stolen voice no longer reach anything.
    mixer.SetVolume(h[0], 3.0f);
    // Had the old handle reached the newcomer, volume 3 on 0.16 would lift the sum to 0.62.
    // Running past a full ramp gives such a change time to show.
    EXPECT_NEAR(Run(Mixer::kRampFrames + 1).back(), 0.30f, 1e-6f);
}

TEST_F(MixerTest, LoopingVoicesAreStolenOnlyWhenNothingElseIs) {
    const AudioClip music = Constant(1000, 0.01f);
    const AudioClip shot = Constant(1000, 0.02f);
    // The loop starts first and is the oldest voice, so age alone would make it the victim when
    // the fourth shot exceeds the limit.
    const VoiceHandle m = mixer.Play(music, {1.0f, 1.0f, true, 0.0});
    Run(1);
    std::vector<VoiceHandle> shots;
    for (int i = 0; i < 4; ++i) {
        shots.push_back(mixer.Play(shot));
        Run(1);
    }
    EXPECT_TRUE(mixer.IsSounding(m));
    EXPECT_FALSE(mixer.IsSounding(shots[0]));
    EXPECT_TRUE(mixer.IsSounding(shots[1]));

    // With both voices looping, the older loop has to give way to the new shot. All three starts
    // are queued before the first Mix, so their age follows the order of the Play calls.
    Mixer all(kRate, 1, 2);
    const VoiceHandle a = all.Play(music, {1.0f, 1.0f, true, 0.0});
    const VoiceHandle b = all.Play(music, {1.0f, 1.0f, true, 0.0});
    const VoiceHandle c = all.Play(shot);
    std::vector<float> out(4);
    all.Mix(out.data(), 4);
    EXPECT_FALSE(all.IsSounding(a));
    EXPECT_TRUE(all.IsSounding(b));
    EXPECT_TRUE(all.IsSounding(c));
}

TEST_F(MixerTest, LoopingWrapsAroundSeamlessly) {
    const AudioClip clip = Ramp(10, 0.01f);
    for (float pitch : {1.0f, 0.5f}) {
        SCOPED_TRACE(::testing::Message() << "pitch " << pitch);
        Mixer m(kRate, 1, 4);
        const VoiceHandle v = m.Play(clip, {1.0f, pitch, true, 0.0});
        std::vector<float> out(95);
        m.Mix(out.data(), 95);
        for (int i = 0; i < 95; ++i) {
            const float p = std::fmod(i * pitch, 10.0f);
            const int i0 = static_cast<int>(p);
            const float s0 = clip.samples[i0], s1 = clip.samples[(i0 + 1) % 10];
            // At pitch 0.5, frame 19 reads position 9.5 and blends sample 9, 0.09, with sample 0
            // to give 0.045. A looping clip thus interpolates toward its own start, not toward
            // silence.
            ASSERT_NEAR(out[i], s0 + (s1 - s0) * (p - i0), 1e-5f) << "frame " << i;
        }
        EXPECT_TRUE(m.IsSounding(v));
        // Clearing the loop lets the current pass play out. At most 10 samples are left, 20 frames
        // at pitch 0.5, so 95 frames are ample.
        m.SetLoop(v, false);
        m.Mix(out.data(), 95);
        EXPECT_FALSE(m.IsSounding(v));
    }
}

TEST_F(MixerTest, StartOffsetAndStop) {
    const AudioClip clip = Constant(760, 0.5f);
    const VoiceHandle v = mixer.Play(clip, {1.0f, 1.0f, false, 0.75});  // 10 samples left
    std::vector<float> out = Run(20);
    EXPECT_NEAR(out[9], 0.5f, 1e-6f);
    EXPECT_EQ(out[10], 0.0f);
    EXPECT_FALSE(mixer.IsSounding(v));

    const VoiceHandle w = mixer.Play(clip);
    Run(5);
    mixer.Stop(w);
    out = Run(Mixer::kRampFrames + 5);
    // Stop fades a voice that has been heard: the first frame still sounds, and once the ramp is
    // over the output is exactly zero and the voice is released.
    EXPECT_GT(out[0], 0.0f);
    EXPECT_EQ(out[Mixer::kRampFrames + 1], 0.0f);
    EXPECT_FALSE(mixer.IsSounding(w));
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST_F(MixerTest, StopAllSilencesEverything) {
    const AudioClip clip = Constant(1000, 0.1f);
    // The first voice loops and the other two do not, so StopAll has to end both kinds.
    for (int i = 0; i < 3; ++i) mixer.Play(clip, {1.0f, 1.0f, i == 0, 0.0});
    Run(5);
    mixer.StopAll();
    const std::vector<float> out = Run(Mixer::kRampFrames + 5);
    EXPECT_EQ(out.back(), 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST_F(MixerTest, LoudSumsBendBelowFullScaleAndStereoCopiesChannels) {
    Mixer m(kRate, 2, 8);
    const AudioClip loud = Constant(100, 0.9f);
    // Eight voices at 0.9 sum to 7.2. The output is interleaved, left at 2 * i and right at 2 * i
    // + 1, and unpanned voices must give both the same value.
    for (int i = 0; i < 8; ++i) m.Play(loud);
    std::vector<float> out(20);
    m.Mix(out.data(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_LE(out[2 * i], 1.0f);
        EXPECT_GT(out[2 * i], 0.95f);
        EXPECT_EQ(out[2 * i], out[2 * i + 1]);
    }
}

TEST_F(MixerTest, BadValuesAreClampedNotPropagated) {
    const AudioClip clip = Ramp(100);
    const VoiceHandle v = mixer.Play(clip, {NAN, -3.0f, false, -5.0});
    for (float s : Run(10)) EXPECT_EQ(s, 0.0f);  // volume NaN -> 0, pitch -3 -> 0
    mixer.SetVolume(v, 1.0f);
    mixer.SetPitch(v, INFINITY);  // clamped to the highest pitch: plays fast, stays finite
    for (float s : Run(100)) EXPECT_TRUE(std::isfinite(s));
    AudioClip empty;
    mixer.Play(empty);
    // Handles that did not come from Play are ignored. The final count of zero also shows that the
    // empty clip holds no voice and that the clamped pitch carried the first one to its end.
    mixer.Stop(0);
    mixer.Stop(12345);
    Run(10);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST_F(MixerTest, AFullCommandQueueDropsCommandsWithoutHarm) {
    const AudioClip clip = Constant(10, 0.1f);
    for (int i = 0; i < 10000; ++i) mixer.SetVolume(1, 0.5f);  // nobody mixes: the ring fills up
    EXPECT_GT(mixer.droppedCommands(), 0u);
    // Mixing empties the queue. Without it the Play below would be dropped like the surplus volume
    // changes, which are counted rather than waited for.
    Run(10);
    mixer.Play(clip);
    EXPECT_NEAR(Run(1)[0], 0.1f, 1e-6f);  // drained ring works again
}

}  // namespace

namespace {

// Pan only turns down the far side, by its distance from the centre times kPanDepth; the near side
// keeps full gain. With a depth of 0.5, pan 0.25 would give left 0.875 and right 1. NaN counts as
// centre.
TEST(MixerPan, AVoiceIsPlacedBetweenTheChannelsByItsPan) {
    struct Case {
        float pan;
        float left, right;  // gain of each channel
    };
    const float d = Mixer::kPanDepth;
    const Case cases[] = {
        {-1.0f, 1.0f, 1.0f - d}, {-0.5f, 1.0f, 1.0f - 0.5f * d},
        {0.0f, 1.0f, 1.0f},      {0.25f, 1.0f - 0.25f * d, 1.0f},
        {1.0f, 1.0f - d, 1.0f},  {7.0f, 1.0f - d, 1.0f},  // beyond the edge reads as the edge
        {NAN, 1.0f, 1.0f}};
    const AudioClip clip = Constant(100, 0.25f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pan);
        Mixer m(kRate, 2, 4);
        m.Play(clip, {1.0f, 1.0f, false, 0.0, c.pan});
        std::vector<float> out(2 * 10);
        m.Mix(out.data(), 10);
        for (int i = 0; i < 10; ++i) {
            EXPECT_NEAR(out[2 * i], 0.25f * c.left, 1e-6f);
            EXPECT_NEAR(out[2 * i + 1], 0.25f * c.right, 1e-6f);
        }
    }
}

TEST(MixerPan, SetPanMovesASoundingVoiceAndMonoHearsBothSides) {
    const AudioClip clip = Constant(100, 0.5f);
    Mixer stereo(kRate, 2, 4);
    const VoiceHandle v = stereo.Play(clip);
    std::vector<float> out(2 * 4);
    stereo.Mix(out.data(), 4);
    EXPECT_EQ(out[6], out[7]);
    stereo.SetPan(v, 1.0f);
    stereo.Mix(out.data(), 4);
    EXPECT_NEAR(out[7], 0.5f, 1e-6f);
    // Indices 6 and 7 are the left and right of frame 3, so the new pan must have taken full
    // effect within four frames.
    EXPECT_NEAR(out[6], 0.5f * (1.0f - Mixer::kPanDepth), 1e-6f);

    Mixer mono(kRate, 1, 4);
    mono.Play(clip, {1.0f, 1.0f, false, 0.0, -1.0f});
    std::vector<float> one(4);
    mono.Mix(one.data(), 4);
    // Pan -1 gives gains of 1 and 1 - kPanDepth, whose mean is 1 - 0.5 * kPanDepth.
    EXPECT_NEAR(one[0], 0.5f * (1.0f - 0.5f * Mixer::kPanDepth), 1e-6f) << "the mean of the two sides";
}

// A burst of loud overlaps between quiet stretches: quiet sound passes untouched, the burst never
// reaches full scale (nor the ceiling), and the level comes back once the burst is over.
TEST(MixerLimiter, LoudOverlapsNeverClipAndTheLevelComesBack) {
    // Sixteen voices hold the quiet tone and all twelve loud ones, so none is stolen.
    Mixer m(kRate, 2, 16);
    const AudioClip quiet = Constant(4000, 0.1f);
    AudioClip loud;
    loud.sampleRate = kRate;
    for (int i = 0; i < 300; ++i) loud.samples.push_back(i % 7 < 3 ? 0.8f : -0.75f);  // buzzing, near full
    m.Play(quiet);
    std::vector<float> out(2 * 4000);
    m.Mix(out.data(), 100);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(out[2 * i], 0.1f) << "below the ceiling nothing changes";

    // The pans alternate so that both channels are overloaded.
    for (int k = 0; k < 12; ++k) m.Play(loud, {1.0f, 1.0f, false, 0.0, k % 2 ? 0.8f : -0.8f});
    m.Mix(out.data(), 300);
    float peak = 0;
    for (int i = 0; i < 600; ++i) peak = std::max(peak, std::fabs(out[i]));
    EXPECT_LE(peak, Mixer::kCeiling + 1e-6f);
    EXPECT_GT(peak, 0.9f) << "the burst stays loud: turned down, not silenced";

    // The loud clips lasted exactly the 300 frames just mixed, so this run starts with the tone
    // alone. The tone has 4000 samples and is still far from its end.
    m.Mix(out.data(), 1500);  // 1.5 s of the quiet tone alone
    EXPECT_NEAR(out[2 * 1499], 0.1f, 0.001f) << "the level is back";
    EXPECT_LT(std::fabs(out[0]), 0.1f) << "right after the burst the mix is still turned down";
}

TEST(MixerLimiter, BrokenSamplesAreSilencedNotPassedOn) {
    Mixer m(kRate, 2, 4);
    AudioClip bad;
    bad.sampleRate = kRate;
    bad.samples = {INFINITY, NAN, 0.5f, 0.5f};
    m.Play(bad);
    std::vector<float> out(2 * 4);
    m.Mix(out.data(), 4);
    for (float s : out) EXPECT_TRUE(std::isfinite(s));
    EXPECT_EQ(out[0], 0.0f);
    // Index 4 is the left of frame 2, the first good sample after the infinite one and the NaN. A
    // gain derived from either would still spoil it.
    EXPECT_GT(out[4], 0.0f) << "the limiter was not knocked to zero by the bad samples";
}

}  // namespace

namespace {

TEST(MixerInStep, ALayerStartsAtItsLeadersSampleAndOnlyWithAClipOfTheSameLength) {
    const AudioClip lead = Ramp(100, 0.001f);
    const AudioClip layer = Ramp(100, 0.002f);
    const AudioClip shorter = Ramp(60, 0.002f);
    struct Case {
        const char* what;
        const AudioClip* clip;
        bool inStep;
    };
    for (const Case& c : {Case{"same length", &layer, true}, Case{"another length", &shorter, false}}) {
        SCOPED_TRACE(c.what);
        Mixer m(kRate, 1, 4);
        const VoiceHandle l =
            m.Play(lead, {0.0f, 1.0f, true, 0.0});  // silent leader: only the layer is heard
        std::vector<float> out(30);
        m.Mix(out.data(), 30);
        VoiceParams p{1.0f, 1.0f, true, 0.0};
        // The leader has played 30 frames, so a layer of equal length starts at sample 30, 0.06.
        // The 60-sample clip cannot stay aligned with a loop of 100 and starts at its own sample
        // 0.
        p.inStepWith = l;
        m.Play(*c.clip, p);
        m.Mix(out.data(), 5);
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(out[i], c.clip->samples[(c.inStep ? 30 : 0) + i], 1e-6f);
    }
}

}  // namespace
