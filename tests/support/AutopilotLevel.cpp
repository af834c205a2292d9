/*
 * Takes an engine through the game's own set-up to a loaded level, with a chosen number of levels
 * already won. The two shorter functions only fix the level count at 6 and the scene at "LVL1".
 * Each failing step adds a non-fatal test failure and returns false, leaving the earlier steps in
 * place, so callers must check the result.
 */
#include "support/AutopilotLevel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/app/Platform.h"
#include "platform/core/SettingsStore.h"
#include "progress/GameKeys.h"
#include "support/ShippedAssets.h"

bool LoadLevelForAutopilot(Engine& engine, GameConfig config, const std::string& scene, int levelsWon) {
    PlatformSetup platform;
    platform.assetsDir = ShippedAssetsDir();
    platform.loadAudioAssets = false;
    std::string error;
    if (!InstallPlatform(engine, platform, error)) {
        ADD_FAILURE() << error;
        return false;
    }
    config.assetsDir = ShippedAssetsDir();
    if (PrepareGame(engine, config, scene, error) != GameSetupResult::Ready) {
        ADD_FAILURE() << error;
        return false;
    }
    RunFirstRunInitialisation(engine.settings());
    // Written after the first-run values, so those cannot overwrite the wins, and before the scene
    // loads, so its objects find them. With levelsWon 0 no key is written.
    for (int n = 1; n <= levelsWon; ++n) engine.settings().SetInt(GameKeys::Kill(n), 1);
    if (!engine.LoadSceneNow(scene, &error)) {
        ADD_FAILURE() << error;
        return false;
    }
    return true;
}

bool LoadLevelWithEveryAbility(Engine& engine, GameConfig config, const std::string& scene) {
    return LoadLevelForAutopilot(engine, std::move(config), scene, 6);
}

bool LoadLvl1WithEveryAbility(Engine& engine, GameConfig config) {
    return LoadLevelWithEveryAbility(engine, std::move(config), "LVL1");
}
