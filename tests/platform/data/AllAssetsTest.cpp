// Loads every scene and template under assets/ with the game's real component registries and the
// real sprite, animation and sound names. New files are picked up without touching this test.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/GameRegistry.h"
#include "platform/app/DataApp.h"
#include "platform/audio/Register.h"
#include "platform/core/Core.h"
#include "platform/data/AssetDatabase.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/render/Register.h"
#include "platform/ui/RegisterUi.h"
#include "support/ShippedAssets.h"

namespace {

namespace fs = std::filesystem;

const std::string& kAssets = ShippedAssetsDir();

void RegisterEverything(ComponentRegistry& r) {
    RegisterPhysicsComponents(r);
    RegisterRenderComponents(r);
    RegisterUiComponents(r);
    RegisterAudioComponents(r);
    RegisterGameComponents(r);
}

class DataAllAssets : public ::testing::Test {
protected:
};

TEST_F(DataAllAssets, EveryTemplateAndEverySceneLoadsCleanly) {
    Engine engine;
    RegisterEverything(engine.registry());
    AssetDatabase db(engine.registry(), engine.templates(), ShippedCatalog());
    EXPECT_TRUE(db.Load(kAssets)) << db.problems().Join();
    ASSERT_FALSE(db.sceneNames().empty());
    for (const std::string& name : db.sceneNames()) {
        SCOPED_TRACE(name);
        Scene scene(engine, name);
        std::string error;
        EXPECT_TRUE(db.BuildScene(scene, error)) << error;
        EXPECT_NE(scene.service<SceneSettings>(), nullptr);
    }
}

TEST_F(DataAllAssets, CheckFindsNoProblemAndCoversEveryDataFile) {
    ComponentRegistry registry;
    RegisterEverything(registry);
    Engine scratch;
    TemplateLibrary templates;
    AssetDatabase db(registry, templates, ShippedCatalog());
    DataProblems problems;
    const int checked = db.Check(kAssets, {}, scratch, problems);
    EXPECT_EQ(problems.Join(), "");
    // Every scene file (listed or not) and every template file counts once.
    int files = 0;
    for (const auto& e : fs::directory_iterator(kAssets + "/scenes")) {
        files += e.path().extension() == ".json" && e.path().filename() != "index.json";
    }
    if (fs::exists(kAssets + "/templates")) {
        for (const auto& e : fs::recursive_directory_iterator(kAssets + "/templates")) {
            files += e.is_regular_file() && e.path().extension() == ".json";
        }
    }
    EXPECT_EQ(checked, files);
}

}  // namespace
