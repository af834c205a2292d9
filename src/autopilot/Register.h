#pragma once

class ComponentRegistry;

/// Makes the autopilot known to the data loader.
void RegisterAutopilotComponents(ComponentRegistry& registry);
