#include "menu/ResetPrefsScript.h"

#include "platform/settings/SettingsStore.h"
#include "progress/GameKeys.h"

void ResetPrefsScript::Start() {
    settings().SetInt(GameKeys::kFirstHardcode, 0);
}
