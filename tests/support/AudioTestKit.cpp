#include "support/AudioTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

AudioTestKit::AudioTestKit(TestWorld& world, std::initializer_list<std::string> clips) {
    AudioSetup setup;
    setup.headless = true;
    setup.loadAssets = false;
    std::string error;
    audio_ = AudioSystem::Install(world.engine(), setup, error);
    EXPECT_NE(audio_, nullptr) << error;
    for (const std::string& name : clips) AddClip(name, 1.0);
}

void AudioTestKit::AddClip(const std::string& name, double seconds) {
    if (!audio_) return;
    AudioClip c;
    c.name = name;
    c.sampleRate = 44100;
    c.samples.resize(static_cast<size_t>(std::llround(seconds * c.sampleRate)));
    for (size_t i = 0; i < c.samples.size(); ++i)
        c.samples[i] = 0.3f * static_cast<float>(std::sin(6.283185307179586 * 330.0 * i / c.sampleRate));
    audio_->library().Add(c);
}
