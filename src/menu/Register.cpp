#include "menu/Register.h"

#include "menu/ControlsScreen.h"
#include "menu/EndingScript.h"
#include "menu/HubbyScript.h"
#include "menu/MenuCoinDisplay.h"
#include "menu/MenuLogicScript.h"
#include "menu/OptionsScreen.h"
#include "menu/QuitGame.h"
#include "menu/RefusalShake.h"
#include "menu/ResetPrefsScript.h"
#include "menu/WonLevelMarks.h"
#include "menu/contadormuertesbeta.h"
#include "platform/core/ComponentRegistry.h"

void RegisterMenuComponents(ComponentRegistry& registry) {
    // Health display.
    registry.Add<HubbyScript>();
    // Maintenance: progress reset and the death counter.
    registry.Add<ResetPrefsScript>();
    registry.Add<contadormuertesbeta>();
    // Main menu and level select.
    registry.Add<MenuLogicScript>();
    registry.Add<MenuCoinDisplay>();
    registry.Add<WonLevelMarks>();
    registry.Add<RefusalShake>();
    // The closing screen after the last level.
    registry.Add<EndingScript>();
    // Options, controls and quitting, from the menu and the pause menu.
    registry.Add<OptionsScreen>();
    registry.Add<ControlsScreen>();
    registry.Add<QuitGame>();
}
