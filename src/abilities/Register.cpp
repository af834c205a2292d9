#include "abilities/Register.h"

#include "abilities/FireRateUpScript.h"
#include "abilities/LifeStealScript.h"
#include "abilities/RollScript.h"
#include "abilities/VanishScript.h"
#include "abilities/allDirectionsScript.h"
#include "abilities/parryButtonScript.h"
#include "abilities/parryScript.h"
#include "platform/core/ComponentRegistry.h"

void RegisterAbilityComponents(ComponentRegistry& registry) {
    // The six buttons, in the order their levels unlock them.
    registry.Add<RollScript>();
    registry.Add<FireRateUpScript>();
    registry.Add<parryButtonScript>();
    registry.Add<LifeStealScript>();
    registry.Add<VanishScript>();
    registry.Add<allDirectionsScript>();
    // The parry shield's trigger.
    registry.Add<parryScript>();
}
