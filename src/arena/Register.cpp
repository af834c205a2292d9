#include "arena/Register.h"

#include "arena/BoxScript.h"
#include "arena/explosionScript.h"
#include "platform/core/ComponentRegistry.h"

void RegisterArenaComponents(ComponentRegistry& registry) {
    // Breakable boxes
    registry.Add<BoxScript>();
    // Blasts that hurt the player
    registry.Add<explosionScript>();
}
