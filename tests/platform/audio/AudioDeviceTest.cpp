#include "platform/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/WavRecorder.h"

namespace {

AudioClip Dc(int rate, int frames, float value) {
    AudioClip c;
    c.name = "dc";
    c.sampleRate = rate;
    c.samples.assign(static_cast<size_t>(frames), value);
    return c;
}

TEST(NullAudioDevice, AdvanceMixesExactlyTheElapsedTimeAcrossFrames) {
    NullAudioDevice dev(44100, 2);
    Mixer mixer(dev.sampleRate(), dev.channels());
    dev.Attach(&mixer);
    const AudioClip clip = Dc(44100, 44100, 0.25f);  // one second
    const VoiceHandle v = mixer.Play(clip);
    for (int i = 0; i < 29; ++i) dev.Advance(1.0 / 30.0);
    EXPECT_TRUE(mixer.IsSounding(v));
    dev.Advance(1.0 / 30.0);
    EXPECT_FALSE(mixer.IsSounding(v));
    EXPECT_EQ(dev.framesMixed(), 44100);
    // Odd durations carry their fraction of a frame to the next call.
    for (int i = 0; i < 7; ++i) dev.Advance(1.0 / 7.0 / 44100.0 * 10.0);
    EXPECT_EQ(dev.framesMixed(), 44110);
    dev.Advance(-1.0);
    dev.Advance(0.0);
    EXPECT_EQ(dev.framesMixed(), 44110);
}

TEST(NullAudioDevice, FeedsTheRecorderWhatTheMixerMade) {
    NullAudioDevice dev(8000, 1);
    Mixer mixer(8000, 1);
    dev.Attach(&mixer);
    WavRecorder rec;
    std::string error;
    const std::string path = ::testing::TempDir() + "sf_null_device.wav";
    ASSERT_TRUE(rec.Open(path, 8000, 1, error)) << error;
    dev.SetRecorder(&rec);
    const AudioClip clip = Dc(8000, 400, 0.5f);
    mixer.Play(clip);
    dev.Advance(0.1);  // 800 frames: 400 of sound, 400 of silence
    dev.SetRecorder(nullptr);
    dev.Advance(0.1);  // not recorded
    EXPECT_EQ(rec.framesWritten(), 800u);
    ASSERT_TRUE(rec.Close(error)) << error;
    std::remove(path.c_str());
}

// With SDL's dummy driver (set for every test run) the real device opens and its callback thread
// pulls audio from the mixer: a short sound starts and ends without the game driving anything.
TEST(SdlAudioDevice, CallbackDrivesTheMixer) {
    std::unique_ptr<AudioDevice> dev = AudioDevice::Open(false, 22050, 2);
    if (dev->isNull()) GTEST_SKIP() << "no SDL audio driver here";
    ASSERT_GT(dev->sampleRate(), 0);
    Mixer mixer(dev->sampleRate(), dev->channels());
    dev->Attach(&mixer);
    const AudioClip clip = Dc(dev->sampleRate(), dev->sampleRate() / 20, 0.1f);  // 50 ms
    const VoiceHandle v = mixer.Play(clip);
    bool started = false, ended = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        started = started || mixer.IsSounding(v);
        ended = started && !mixer.IsSounding(v);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(started);
    EXPECT_TRUE(ended);
    dev->Attach(nullptr);
    dev->Advance(1.0);  // does nothing on a sound card
}

}  // namespace
