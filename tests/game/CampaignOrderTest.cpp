// The autopilot in the menu goes on with the campaign: the first level not yet won, not the highest open one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameSetup.h"
#include "platform/app/Platform.h"
#include "platform/core/Core.h"
#include "support/ShippedAssets.h"

namespace {

// The scene the autopilot walks into from the menu with the given stored values.
std::string LevelChosen(const std::vector<std::string>& sets) {
    Engine engine(3);
    PlatformSetup platform;
    platform.assetsDir = ShippedAssetsDir();
    platform.loadAudioAssets = false;
    std::string error;
    EXPECT_TRUE(InstallPlatform(engine, platform, error)) << error;
    GameConfig config;
    config.assetsDir = ShippedAssetsDir();
    config.autoplay = true;
    config.sets = sets;
    EXPECT_EQ(PrepareGame(engine, config, "Menu", error), GameSetupResult::Ready) << error;
    EXPECT_TRUE(engine.LoadSceneNow("Menu", &error)) << error;
    for (int f = 0; f < 30 * 30 && engine.scene().name() == "Menu"; ++f) engine.RunFrame(1.0f / 30.0f);
    return engine.scene().name();
}

TEST(CampaignOrder, AGapInTheWonLevelsIsPlayedFirst) {
    // Levels 1 and 3 won, so levels 2 to 4 are open: the campaign goes on at level 2.
    EXPECT_EQ(LevelChosen({"Kill1=1", "Kill3=1"}), "LVL2");
}

TEST(CampaignOrder, AFreshStoreStartsAtLevelOne) {
    EXPECT_EQ(LevelChosen({}), "LVL1");
}

}  // namespace
