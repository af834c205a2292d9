/*
 * Drives the audio demo headless on generated clips and checks its log lines as time advances. The
 * clips enter the library before the demo is installed, and the shortened waits are set before
 * time runs. Each step of time ends between two expected log lines.
 */
#include "examples/AudioDemo.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "support/TestWorld.h"

namespace {

AudioClip Blip(const std::string& name, double seconds) {
    AudioClip c;
    c.name = name;
    c.samples.assign(static_cast<size_t>(seconds * c.sampleRate), 0.1f);
    return c;
}

TEST(AudioDemo, PlaysEachEffectThenTheOpeningIntoItsBodyThenTheOtherTracks) {
    TestWorld world;
    AudioSetup setup;
    setup.headless = true;
    setup.loadAssets = false;
    std::string error;
    AudioSystem* audio = AudioSystem::Install(world.engine(), setup, error);
    ASSERT_NE(audio, nullptr) << error;
    for (const AudioClip& c :
         {Blip("zap", 0.2), Blip("boom", 0.3), Blip("xxintro", 0.5), Blip("xx", 1.0), Blip("menuLoop", 1.0)})
        audio->library().Add(c);
    AudioDemo::Install(world.engine());
    AudioDemo* demo = world.scene().objects().back()->GetComponent<AudioDemo>();
    ASSERT_NE(demo, nullptr);
    demo->gap = 0.1f;
    demo->musicSeconds = 2.0f;
    LogCapture log;
    world.Seconds(0.6f);  // boom (0.3 s + gap), then zap
    // zap was added first, so boom leading shows that the demo does not follow insertion order.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"audio demo: boom", "audio demo: zap"}));
    world.Seconds(1.0f);  // the opening, then its body when it ends
    // zap's turn ends near 0.7 s and the 0.5 s opening near 1.2 s, so both music lines are in by
    // 1.6 s.
    EXPECT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(log.lines().back(), "audio demo: xx");
    EXPECT_TRUE(demo->gameObject()->GetComponent<AudioSource>()->isPlaying());
    world.Seconds(2.0f);
    EXPECT_EQ(log.lines().back(), "audio demo: menuLoop");
}

}  // namespace
