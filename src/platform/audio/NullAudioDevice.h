#pragma once
#include <vector>

#include "platform/audio/AudioDevice.h"

/// The silent device of headless runs and tests: Advance runs the mixer for that much game time, so
/// voices start, loop and end on schedule, and a recorder can keep what was mixed.
class NullAudioDevice : public AudioDevice {
public:
    /// A device that pretends to play `channels` channels at `sampleRate`.
    NullAudioDevice(int sampleRate = 44100, int channels = 2);

    int sampleRate() const override { return sampleRate_; }
    int channels() const override { return channels_; }
    bool isNull() const override { return true; }
    void Attach(Mixer* mixer) override { mixer_ = mixer; }
    void Advance(double seconds) override;
    void SetRecorder(WavRecorder* recorder) override { recorder_ = recorder; }

    /// Frames mixed since the device was made.
    long long framesMixed() const { return framesMixed_; }

private:
    int sampleRate_;
    int channels_;
    Mixer* mixer_ = nullptr;
    WavRecorder* recorder_ = nullptr;
    double pending_ = 0.0;  // fraction of a frame carried to the next Advance
    long long framesMixed_ = 0;
    std::vector<float> buffer_;
};
