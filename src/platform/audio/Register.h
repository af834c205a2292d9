#pragma once

class ComponentRegistry;

/// Makes the sound components known to the data loader.
void RegisterAudioComponents(ComponentRegistry& registry);
