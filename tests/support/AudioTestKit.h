#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "support/TestWorld.h"

/// Every clip the game's AudioManager plays by name.
extern const std::vector<std::string> kAudioManagerClips;

/// A headless audio system on a test world with 1 s test tones under the given clip names, so that
/// tests can see which clips a source plays.
class AudioTestKit {
public:
    AudioTestKit(TestWorld& world, const std::vector<std::string>& clips);
    AudioSystem& audio() { return *audio_; }

    /// A tone of `seconds` under that name.
    void AddClip(const std::string& name, double seconds);

private:
    AudioSystem* audio_ = nullptr;
};
