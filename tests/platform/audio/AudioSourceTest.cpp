// AudioSource in headless runs: the null device keeps voices in step with game time.
#include "platform/audio/AudioSource.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "support/TestWorld.h"

namespace {

constexpr int kRate = 44100;

AudioClip Tone(const std::string& name, double seconds, float level = 0.5f) {
    AudioClip c;
    c.name = name;
    c.sampleRate = kRate;
    c.samples.resize(static_cast<size_t>(std::llround(seconds * kRate)));
    for (size_t i = 0; i < c.samples.size(); ++i)
        c.samples[i] = level * static_cast<float>(std::sin(6.283185307179586 * 440.0 * i / kRate));
    return c;
}

// Plays an opening once and then its body over and over, restarting on the first frame after
// the previous clip ended; notes the frame of every start.
class Jukebox : public Component {
    SF_COMPONENT(Jukebox, Component)
public:
    std::vector<std::pair<int64_t, std::string>> starts;
    void Start() override { Begin("opening"); }
    void Update() override {
        if (!GetComponent<AudioSource>()->isPlaying()) Begin("body");
    }

private:
    void Begin(const std::string& name) {
        AudioSource* s = GetComponent<AudioSource>();
        s->clip = name;
        s->Play();
        starts.emplace_back(time().frameCount, name);
    }
};

// Runs test steps inside a frame, where game code runs: what a frame changes is heard from that
// frame on, and the audio system takes it at the end of the frame.
class Script : public Component {
    SF_COMPONENT(Script, Component)
public:
    std::function<void()> step;
    void Update() override {
        if (step) std::exchange(step, nullptr)();
    }
};

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Install(MakeSetup());
        script = world.CreateWith<Script>("Script");
    }
    virtual AudioSetup MakeSetup() { return {}; }
    /// Runs one frame with `f` called from an Update of that frame.
    void InFrame(std::function<void()> f) {
        script->step = std::move(f);
        world.Frames(1);
    }
    void Install(AudioSetup setup) {
        setup.headless = true;
        setup.loadAssets = false;
        std::string error;
        audio = AudioSystem::Install(world.engine(), setup, error);
        ASSERT_NE(audio, nullptr) << error;
        for (const AudioClip& c : {Tone("second", 1.0), Tone("half", 0.5), Tone("opening", 0.5),
                                   Tone("body", 1.0), Tone("blip", 0.1)})
            audio->library().Add(c);
    }
    AudioSource* Source(const std::string& clip = "second") {
        AudioSource* s = world.CreateWith<AudioSource>("Speaker");
        s->clip = clip;
        return s;
    }
    TestWorld world;
    AudioSystem* audio = nullptr;
    Script* script = nullptr;
};

TEST_F(AudioSourceTest, IsPlayingEndsAfterTheClipLengthOverPitch) {
    struct Case {
        float pitch;
        int lastPlayingFrame;  // frames after Play; -1: never ends
    };
    for (const Case& c : {Case{1.0f, 29}, Case{0.5f, 59}, Case{2.0f, 14}, Case{0.0f, -1}}) {
        SCOPED_TRACE(::testing::Message() << "pitch " << c.pitch);
        AudioSource* s = Source();
        s->pitch = c.pitch;
        InFrame([s] { s->Play(); });
        EXPECT_TRUE(s->isPlaying());
        const int frames = c.lastPlayingFrame < 0 ? 200 : c.lastPlayingFrame;
        for (int f = 1; f <= frames; ++f) {
            world.Frames(1);
            ASSERT_TRUE(s->isPlaying()) << "frame " << f;
        }
        world.Frames(1);
        EXPECT_EQ(s->isPlaying(), c.lastPlayingFrame < 0);
        // The null device mixed the same time: the voice is over in the mixer too.
        EXPECT_EQ(audio->mixer().ActiveVoices(), c.lastPlayingFrame < 0 ? 1 : 0);
        InFrame([s] { s->Stop(); });
        EXPECT_EQ(audio->mixer().ActiveVoices(), 0);
    }
}

TEST_F(AudioSourceTest, MusicRestartsOnTheFirstFrameAfterEachEnd) {
    GameObject* o = world.Create("MusicManager");
    o->AddComponent<AudioSource>();
    Jukebox* j = o->AddComponent<Jukebox>();
    world.Seconds(3.0f);
    // Opening 0.5 s from frame 1 (15 frames), then the 1 s body (30 frames) again and again.
    const std::vector<std::pair<int64_t, std::string>> want = {
        {1, "opening"}, {16, "body"}, {46, "body"}, {76, "body"}};
    EXPECT_EQ(j->starts, want);
}

TEST_F(AudioSourceTest, PitchWrittenMidwayStretchesTheRest) {
    AudioSource* s = Source();
    InFrame([s] { s->Play(); });
    world.Frames(14);                   // half the clip has sounded
    InFrame([s] { s->pitch = 0.5f; });  // the other half now takes a second
    world.Frames(28);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(audio->mixer().ActiveVoices(), 1);
    world.Frames(1);  // the mixer has mixed ahead through this frame: the voice's last block is out
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(audio->mixer().ActiveVoices(), 0);
    world.Frames(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio->mixer().ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, PausedGameTimeStillPlaysMusic) {
    AudioSource* s = Source();
    InFrame([&] {
        s->Play();
        world.time().timeScale = 0;
    });
    world.Frames(29);
    EXPECT_TRUE(s->isPlaying());
    world.Frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsSoundOverThePlayedClipAndDoNotCountAsPlaying) {
    AudioSource* s = Source();
    InFrame([s] {
        s->PlayOneShot("half");
        EXPECT_FALSE(s->isPlaying());
        s->Play();
        s->PlayOneShot("blip", 0.5f);
    });
    EXPECT_EQ(s->oneShotCount(), 2);
    EXPECT_EQ(audio->mixer().ActiveVoices(), 3);
    world.Frames(15);  // 0.5 s: both one-shots are over, the clip goes on
    EXPECT_EQ(s->oneShotCount(), 0);
    EXPECT_EQ(audio->mixer().ActiveVoices(), 1);
    EXPECT_TRUE(s->isPlaying());
    InFrame([s] {
        s->PlayOneShot("half");
        s->Stop();
    });
    EXPECT_EQ(s->oneShotCount(), 0);
    EXPECT_EQ(audio->mixer().ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, PlayRestartsAndLoopingNeverEndsUntilTurnedOff) {
    AudioSource* s = Source("half");
    InFrame([s] { s->Play(); });
    world.Frames(9);
    InFrame([s] { s->Play(); });  // from the start again: one voice, 15 frames from here
    world.Frames(13);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(audio->mixer().ActiveVoices(), 1);
    world.Frames(1);
    EXPECT_TRUE(s->isPlaying());
    world.Frames(1);
    EXPECT_FALSE(s->isPlaying());

    InFrame([s] {
        s->loop = true;
        s->Play();
    });
    world.Frames(100);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->playbackPosition(), std::fmod(100.0 / 30.0, 0.5), 1e-3);  // 10 frames into a repeat
    InFrame([s] { s->loop = false; });  // the current repetition finishes: 5 frames left
    world.Frames(3);
    EXPECT_TRUE(s->isPlaying());
    world.Frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsAtStartAndMessagesReachPlayAndStop) {
    AudioSource* s = Source();
    s->playOnAwake = true;
    EXPECT_FALSE(s->isPlaying());
    world.Frames(1);
    EXPECT_TRUE(s->isPlaying());
    InFrame([s] {
        EXPECT_EQ(s->gameObject()->SendMessage("Stop"), 1);
        EXPECT_FALSE(s->isPlaying());
        s->gameObject()->SendMessage("Play");
        EXPECT_TRUE(s->isPlaying());
    });
}

TEST_F(AudioSourceTest, DestroyingTheObjectSilencesItsVoices) {
    AudioSource* s = Source();
    InFrame([s] {
        s->loop = true;
        s->Play();
        s->PlayOneShot("second");
    });
    EXPECT_EQ(audio->mixer().ActiveVoices(), 2);
    InFrame([&] { world.scene().Destroy(s->gameObject()); });
    world.Frames(1);
    EXPECT_EQ(audio->mixer().ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, CopiesTakeTheFieldsButNotTheSound) {
    AudioSource* s = Source("half");
    s->volume = 0.3f;
    s->pitch = 1.5f;
    s->loop = true;
    AudioSource* c = nullptr;
    InFrame([&] {
        s->Play();
        c = world.scene().Instantiate(*s->gameObject())->GetComponent<AudioSource>();
    });
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->clip, "half");
    EXPECT_FLOAT_EQ(c->volume, 0.3f);
    EXPECT_FLOAT_EQ(c->pitch, 1.5f);
    EXPECT_TRUE(c->loop);
    EXPECT_FALSE(c->isPlaying());
    InFrame([c] { c->Stop(); });  // stopping the copy leaves the original alone
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(audio->mixer().ActiveVoices(), 1);
}

TEST_F(AudioSourceTest, MissingClipsAndMissingSystemPlayNothing) {
    LogCapture log;
    AudioSource* s = Source("no such clip for AudioSourceTest");
    s->Play();
    s->Play();
    s->PlayOneShot("no such clip for AudioSourceTest");
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 0);
    ASSERT_EQ(log.warnings().size(), 1u);  // once per missing name
    EXPECT_NE(log.warnings()[0].find("no such clip for AudioSourceTest"), std::string::npos);

    TestWorld bare;  // no audio system at all
    AudioSource* b = bare.CreateWith<AudioSource>("Speaker");
    b->clip = "second";
    b->Play();
    bare.Frames(1);
    EXPECT_FALSE(b->isPlaying());
}

class AudioRecordingTest : public AudioSourceTest {
protected:
    AudioSetup MakeSetup() override {
        // One file per test and process: ctest runs these tests at the same time.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        path = std::filesystem::temp_directory_path() /
               ("sf_audio_record_" + test + "_" + std::to_string(::getpid()) + ".wav");
        AudioSetup setup;
        setup.recordPath = path.string();
        return setup;
    }
    void TearDown() override { std::filesystem::remove(path); }
    // 16-bit samples of the finished recording (stereo interleaved).
    std::vector<int16_t> Samples() {
        std::string error;
        EXPECT_TRUE(audio->FinishRecording(error)) << error;
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_GE(bytes.size(), 44u);
        std::vector<int16_t> s((bytes.size() - 44) / 2);
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[44 + 2 * i]) |
                                        (static_cast<uint8_t>(bytes[45 + 2 * i]) << 8));
        return s;
    }
    static double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
        double e = 0;
        for (size_t i = from; i < to; ++i) e += double(s[i]) * s[i];
        return std::sqrt(e / double(to - from)) / 32767.0;
    }
    std::filesystem::path path;
};

TEST_F(AudioRecordingTest, RecordsWhatWasHeardFrameByFrame) {
    AudioSource* s = Source();
    InFrame([s] { s->Play(); });  // 1 s tone at amplitude 0.5 (rms 0.354)
    world.Frames(14);
    InFrame([s] { s->volume = 0.5f; });  // heard at half level from here
    world.Frames(14);
    InFrame([s] {
        s->mute = true;  // a muted source keeps playing silently
        s->loop = true;
        s->Play();
    });
    world.Frames(14);
    EXPECT_TRUE(s->isPlaying());
    const std::vector<int16_t> rec = Samples();
    const size_t perFrame = 1470 * 2;  // 44100 / 30 frames, two channels
    ASSERT_EQ(rec.size(), 45 * perFrame);
    EXPECT_NEAR(Rms(rec, 0, 15 * perFrame), 0.354, 0.01);
    EXPECT_NEAR(Rms(rec, 16 * perFrame, 30 * perFrame), 0.177, 0.01);
    EXPECT_LT(Rms(rec, 31 * perFrame, 45 * perFrame), 1e-4);
}

TEST_F(AudioRecordingTest, ThePlayersMusicAndEffectsVolumesScaleTheirOwnClipsOnly) {
    AudioClip song = Tone("song", 2.0);
    song.music = true;
    audio->library().Add(song);
    AudioSource* music = Source("song");
    AudioSource* effects = Source("second");
    InFrame([&] {
        music->Play();
        audio->SetVolumes(0.5f, 0.0f);  // the effects are silent, the music at half
    });
    world.Frames(14);
    InFrame([&] { effects->PlayOneShot("second"); });
    world.Frames(14);
    InFrame([&] {
        music->Stop();
        audio->SetVolumes(0.0f, 1.0f);  // a voice already sounding follows the change too
    });
    world.Frames(14);
    const std::vector<int16_t> rec = Samples();
    const size_t perFrame = 1470 * 2;
    EXPECT_NEAR(Rms(rec, 1 * perFrame, 15 * perFrame), 0.177, 0.01);   // music at half, nothing else
    EXPECT_NEAR(Rms(rec, 16 * perFrame, 29 * perFrame), 0.177, 0.01);  // the silent one-shot adds nothing
    EXPECT_NEAR(Rms(rec, 31 * perFrame, 45 * perFrame), 0.354, 0.01);  // the effect at full, music stopped
}

}  // namespace
