#pragma once

class ComponentRegistry;

/// Makes the sound-effect player, the music player and their switch buttons known to the data loader.
void RegisterGameAudioComponents(ComponentRegistry& registry);
