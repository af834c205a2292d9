#include "hud/Register.h"

#include "hud/CameraMovement.h"
#include "hud/CameraShake.h"
#include "platform/core/ComponentRegistry.h"

void RegisterHudComponents(ComponentRegistry& registry) {
    // Camera effects.
    registry.Add<CameraShake>();
    registry.Add<CameraMovement>();
}
