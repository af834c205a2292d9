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

    int sampleRate() const override { return sampleRate_; }
    int channels() const override { return channels_; }
    bool isNull() const override { return false; }
    void Attach(Mixer* mixer) override;
    void Advance(double) override {}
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
