#pragma once
#include <initializer_list>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "support/TestWorld.h"

/// A headless audio system on a test world with 1 s test tones under the given clip names, so that
/// tests can see which clips a source plays.
class AudioTestKit {
public:
    AudioTestKit(TestWorld& world, std::initializer_list<std::string> clips);
    AudioSystem& audio() { return *audio_; }

    /// A tone of `seconds` under that name.
    void AddClip(const std::string& name, double seconds);

private:
    AudioSystem* audio_ = nullptr;
};
