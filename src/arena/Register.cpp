#include "arena/Register.h"

#include "arena/BoxScript.h"
#include "arena/CoinController.h"
#include "arena/VornController.h"
#include "arena/coinSpin.h"
#include "arena/explosionScript.h"
#include "platform/core/ComponentRegistry.h"

void RegisterArenaComponents(ComponentRegistry& registry) {
    // Pickups: coins and health orbs
    registry.Add<CoinController>();
    registry.Add<VornController>();
    registry.Add<coinSpin>();
    // Breakable boxes
    registry.Add<BoxScript>();
    // Blasts that hurt the player
    registry.Add<explosionScript>();
}
