/*
 * Installs an audio system that needs no sound device or asset files and fills its library with
 * generated sine tones, so code under test can look clips up by name. The constructor installs
 * first and then adds one tone per name.
 */
#include "support/AudioTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

const std::vector<std::string> kAudioManagerClips = {
    "hurt1",
    "die1",
    "die2",
    "dash",
    "healt",
    "parry",
    "parryShield",
    "cargarbolas",
    "asteroid",
    "bolasShot",
    "playerRip",
    "playerHurt",
    "shootCollision1",
    "shootCollision2",
    "shootEmane1",
    "shootEmane2",
    "shootEmane3",
    "shootEmane4",
    "shootEmane5",
    "powerUP",
    "CoinGrab1",
    "CoinGrab2",
    "BOSSRIP",
    "die",
    "abilityReady",
};

AudioTestKit::AudioTestKit(TestWorld& world, const std::vector<std::string>& clips) {
    AudioSetup setup;
    setup.headless = true;
    setup.loadAssets = false;
    std::string error;
    audio_ = AudioSystem::Install(world.engine(), setup, error);
    EXPECT_NE(audio_, nullptr) << error;
    for (const std::string& name : clips) AddClip(name, 1.0);
}

void AudioTestKit::AddClip(const std::string& name, double seconds) {
    // audio_ stays null when the install failed; the constructor has already reported that.
    if (!audio_) return;
    AudioClip c;
    c.name = name;
    c.sampleRate = 44100;
    // Rounds to whole samples: 0.5 s at 44100 Hz gives 22050.
    c.samples.resize(static_cast<size_t>(std::llround(seconds * c.sampleRate)));
    // A 330 Hz sine peaking at 0.3, about 134 samples per cycle.
    for (size_t i = 0; i < c.samples.size(); ++i)
        c.samples[i] = 0.3f * static_cast<float>(std::sin(6.283185307179586 * 330.0 * i / c.sampleRate));
    audio_->library().Add(c);
}
