#pragma once

class ComponentRegistry;

/// Makes the player's component classes known to the data loader.
void RegisterPlayerComponents(ComponentRegistry& registry);
