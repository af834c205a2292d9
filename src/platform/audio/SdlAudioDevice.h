#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

/// The sound card through SDL2: its callback runs Mixer::Mix on SDL's audio thread.
class SdlAudioDevice : public AudioDevice {
public:
    /// Opens the default output; null (with `error` set) when SDL finds none.
    static std::unique_ptr<SdlAudioDevice> Open(int preferredRate, int preferredChannels, std::string& error);
    /// Stops the callback and closes the device.
    ~SdlAudioDevice() override;

    /// The rate SDL granted.
    int sampleRate() const override { return sampleRate_; }
    /// The channels SDL granted.
    int channels() const override { return channels_; }
    /// Always false.
    bool isNull() const override { return false; }
    /// Swaps the mixer the callback runs, holding SDL's device lock only for the swap.
    void Attach(Mixer* mixer) override;
    /// Nothing: the sound card pulls audio on its own thread.
    void Advance(double) override {}
    /// Not supported on a sound card: warns once.
    void SetRecorder(WavRecorder* recorder) override;

private:
    SdlAudioDevice() = default;
    static void Callback(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    bool ownsSubsystem_ = false;
    int sampleRate_ = 0;
    int channels_ = 0;
    std::atomic<Mixer*> mixer_{nullptr};
    bool warnedRecorder_ = false;
};
