#include "support/AutopilotLevel.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/app/Platform.h"
#include "platform/core/SettingsStore.h"
#include "progress/GameKeys.h"
#include "support/ShippedAssets.h"

bool LoadLvl1WithEveryAbility(Engine& engine, GameConfig config) {
    PlatformSetup platform;
    platform.assetsDir = ShippedAssetsDir();
    platform.loadAudioAssets = false;
    std::string error;
    if (!InstallPlatform(engine, platform, error)) {
        ADD_FAILURE() << error;
        return false;
    }
    config.assetsDir = ShippedAssetsDir();
    if (PrepareGame(engine, config, "LVL1", error) != GameSetupResult::Ready) {
        ADD_FAILURE() << error;
        return false;
    }
    RunFirstRunInitialisation(engine.settings());
    for (int n = 1; n <= 6; ++n) engine.settings().SetInt(GameKeys::Kill(n), 1);
    if (!engine.LoadSceneNow("LVL1", &error)) {
        ADD_FAILURE() << error;
        return false;
    }
    return true;
}
