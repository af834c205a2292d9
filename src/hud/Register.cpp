#include "hud/Register.h"

#include "hud/CameraMovement.h"
#include "hud/CameraShake.h"
#include "hud/HomeButtonScript.h"
#include "hud/PauseScript.h"
#include "hud/RomperBotones.h"
#include "hud/explosionScript.h"
#include "hud/resumeButtonScript.h"
#include "platform/core/ComponentRegistry.h"

void RegisterHudComponents(ComponentRegistry& registry) {
    // Camera effects.
    registry.Add<CameraShake>();
    registry.Add<CameraMovement>();
    // Pause and menu buttons.
    registry.Add<PauseScript>();
    registry.Add<HomeButtonScript>();
    registry.Add<resumeButtonScript>();
    registry.Add<RomperBotones>();
    // Small effects.
    registry.Add<explosionScript>();
}
