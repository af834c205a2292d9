/*
 * Sets the stored first-run marker to 0 on start.
 */
#include "menu/ResetPrefsScript.h"

#include "platform/core/SettingsStore.h"
#include "progress/GameKeys.h"

void ResetPrefsScript::Start() {
    settings().SetInt(GameKeys::kFirstHardcode, 0);
}
