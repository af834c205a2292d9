/*
 * Passes one registry through the register function of each game folder. Both PrepareGame and the
 * data run rely on this single list, so a new folder's components need a call here to be known in
 * either.
 */
#include "game/GameRegistry.h"

#include "abilities/Register.h"
#include "arena/Register.h"
#include "audio/Register.h"
#include "autopilot/Register.h"
#include "bosses/Register.h"
#include "enemies/Register.h"
#include "hud/Register.h"
#include "level/Register.h"
#include "menu/Register.h"
#include "platform/core/ComponentRegistry.h"
#include "player/Register.h"

void RegisterGameComponents(ComponentRegistry& registry) {
    RegisterPlayerComponents(registry);
    RegisterArenaComponents(registry);
    RegisterAbilityComponents(registry);
    RegisterEnemyComponents(registry);
    RegisterBossComponents(registry);
    RegisterLevelComponents(registry);
    RegisterMenuComponents(registry);
    RegisterGameAudioComponents(registry);
    RegisterHudComponents(registry);
    RegisterAutopilotComponents(registry);
}
