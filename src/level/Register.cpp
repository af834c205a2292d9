#include "level/Register.h"

#include "level/BoxScript.h"
#include "level/BoxSpawnerScript.h"
#include "level/CoinController.h"
#include "level/VornController.h"
#include "level/coinSpin.h"
#include "platform/core/ComponentRegistry.h"

void RegisterLevelComponents(ComponentRegistry& registry) {
    // Pickups
    registry.Add<CoinController>();
    registry.Add<VornController>();
    registry.Add<coinSpin>();
    // Breakable boxes
    registry.Add<BoxScript>();
    registry.Add<BoxSpawnerScript>();
}
