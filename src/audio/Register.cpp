/*
 * Hands the registry four component types, two players and two buttons; a further audio component
 * needs its own include and Add call here.
 */
#include "audio/Register.h"

#include "audio/AudioManagerController.h"
#include "audio/MusicButtonScript.h"
#include "audio/musicScript.h"
#include "audio/soundButtonScript.h"
#include "platform/core/ComponentRegistry.h"

void RegisterGameAudioComponents(ComponentRegistry& registry) {
    // Players.
    registry.Add<AudioManagerController>();
    registry.Add<musicScript>();
    // Switch buttons.
    registry.Add<MusicButtonScript>();
    registry.Add<soundButtonScript>();
}
