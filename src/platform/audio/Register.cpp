#include "platform/audio/Register.h"

#include "platform/audio/AudioDemo.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Add<AudioSource>();
    // Sandbox
    registry.Add<AudioDemo>();
}
