#pragma once
#include <vector>

#include "platform/audio/AudioDevice.h"

/// The silent device of headless runs and tests: Advance runs the mixer for that much game time, so
/// voices start, loop and end on schedule, and a recorder can keep what was mixed.
class NullAudioDevice : public AudioDevice {
public:
    /// A device that pretends to play `channels` channels at `sampleRate`.
    NullAudioDevice(int sampleRate = 44100, int channels = 2);

    /// The rate given at construction.
    int sampleRate() const override { return sampleRate_; }
    /// The channels given at construction.
    int channels() const override { return channels_; }
    /// Always true.
    bool isNull() const override { return true; }
    /// Sets the mixer Advance runs (null: Advance produces silence).
    void Attach(Mixer* mixer) override { mixer_ = mixer; }
    /// Mixes `seconds` of audio now, in blocks, carrying fractions of a frame to the next call.
    void Advance(double seconds) override;
    /// Sets the recorder fed by Advance (null: none).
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
