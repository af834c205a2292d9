/*
 * Adds the component classes to the registry the caller owns, one call per type, so a further
 * class needs its own include and Add line.
 */
#include "player/Register.h"

#include "platform/core/ComponentRegistry.h"
#include "player/ArrowShaft.h"
#include "player/PlayerController.h"
#include "player/WeaponController.h"
#include "player/bulletController.h"

void RegisterPlayerComponents(ComponentRegistry& registry) {
    // The character, its weapon and the weapon's projectiles.
    registry.Add<PlayerController>();
    registry.Add<WeaponController>();
    registry.Add<bulletController>();
    registry.Add<ArrowShaft>();
}
