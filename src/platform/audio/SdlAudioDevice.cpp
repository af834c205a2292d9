/*
 * Plays the attached mixer through an SDL output device. Open starts SDL's audio subsystem if
 * needed, opens the device and unpauses it; from then on SDL calls Callback, which fills each
 * buffer from the mixer or with silence. The mixer pointer is shared between that thread and the
 * one calling Attach.
 */
#include "platform/audio/SdlAudioDevice.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <string>

#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(int preferredRate, int preferredChannels,
                                                     std::string& error) {
    bool owns = false;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("SDL audio is not available (") + SDL_GetError() + ")";
            return nullptr;
        }
        owns = true;
    }
    std::unique_ptr<SdlAudioDevice> dev(new SdlAudioDevice());
    dev->ownsSubsystem_ = owns;
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = preferredRate > 0 ? preferredRate : 44100;
    want.format = AUDIO_F32SYS;
    want.channels =
        static_cast<Uint8>(preferredChannels >= 1 && preferredChannels <= 8 ? preferredChannels : 2);
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = dev.get();
    SDL_AudioSpec have;
    // Only rate and channel count may differ from the request; SDL converts the sample format
    // itself, so Callback can treat the stream as floats.
    dev->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                       SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (dev->device_ == 0) {
        error = std::string("no sound output could be opened (") + SDL_GetError() + ")";
        return nullptr;  // the destructor releases the subsystem
    }
    dev->sampleRate_ = have.freq;
    dev->channels_ = have.channels;
    // SDL opens devices paused, so the granted rate and channels are stored before the first
    // callback reads them.
    SDL_PauseAudioDevice(dev->device_, 0);
    return dev;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing the device ends the callbacks before the members they read go away.
    if (device_) SDL_CloseAudioDevice(device_);
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto* dev = static_cast<SdlAudioDevice*>(self);
    Mixer* mixer = dev->mixer_.load(std::memory_order_acquire);
    const int frames = bytes / static_cast<int>(sizeof(float) * static_cast<size_t>(dev->channels_));
    // A mixer with another channel count would not fill the stream's frame layout, so it is
    // replaced by silence.
    if (!mixer || mixer->channels() != dev->channels_) {
        std::memset(stream, 0, static_cast<size_t>(bytes));
        return;
    }
    mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioDevice::Attach(Mixer* mixer) {
    // Held only while the pointer changes, so the callback never sees a mixer being torn down.
    SDL_LockAudioDevice(device_);
    mixer_.store(mixer, std::memory_order_release);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::SetRecorder(WavRecorder* recorder) {
    if (recorder && !warnedRecorder_) {
        warnedRecorder_ = true;
        Warn("audio recording works only in headless runs; nothing is recorded");
    }
}
