/*
 * Chooses the output: the sound card is tried unless the run is headless, and a failed open falls
 * through to the silent device, so callers need no special case.
 */
#include "platform/audio/AudioDevice.h"

#include <string>

#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Log.h"

std::unique_ptr<AudioDevice> AudioDevice::Open(bool headless, int preferredRate, int preferredChannels) {
    if (!headless) {
        std::string error;
        if (auto dev = SdlAudioDevice::Open(preferredRate, preferredChannels, error)) return dev;
        Warn(error + "; the game runs without sound");
    }
    return std::make_unique<NullAudioDevice>(preferredRate > 0 ? preferredRate : 44100,
                                             preferredChannels > 0 ? preferredChannels : 2);
}
