/*
 * Adds the Autopilot component type to the registry it is given.
 */
#include "autopilot/Register.h"

#include "autopilot/Autopilot.h"
#include "platform/core/ComponentRegistry.h"

void RegisterAutopilotComponents(ComponentRegistry& registry) {
    registry.Add<Autopilot>();
}
