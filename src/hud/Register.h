#pragma once

class ComponentRegistry;

/// Makes the HUD and camera effect component classes known to the data loader.
void RegisterHudComponents(ComponentRegistry& registry);
