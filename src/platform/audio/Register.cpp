/*
 * Registers AudioSource as a component type in the caller's registry.
 */
#include "platform/audio/Register.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Add<AudioSource>();
}
