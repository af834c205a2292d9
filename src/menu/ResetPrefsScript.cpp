#include "menu/ResetPrefsScript.h"

#include "progress/GameKeys.h"
#include "platform/settings/SettingsStore.h"

void ResetPrefsScript::Start() { settings().SetInt(GameKeys::kFirstHardcode, 0); }
