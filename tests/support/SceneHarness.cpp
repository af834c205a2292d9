/*
 * Sets up the game's engine on the shipped assets, then lets a test load a scene, run frames and
 * act through touches and keys. Load ends in the scene builder set by the constructor, which picks
 * the test's JSON file or the asset database by scene name. Tap and Key change the input state and
 * run the frames that read it.
 */
#include "support/SceneHarness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/GameRegistry.h"
#include "hud/ControlStyle.h"
#include "platform/app/DataApp.h"
#include "platform/app/Platform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/physics/Physics2D.h"
#include "support/SceneLookup.h"
#include "support/ShippedAssets.h"

SceneHarness::SceneHarness(uint64_t seed) : engine_(seed) {
    PlatformSetup platform;
    platform.assetsDir = ShippedAssetsDir();
    platform.loadAudioAssets = false;
    std::string error;
    EXPECT_TRUE(InstallPlatform(engine_, platform, error)) << error;
    RegisterGameComponents(engine_.registry());
    ControlStyle::Install(engine_);  // as the game's set-up does
    EXPECT_TRUE(SetupSceneLoading(engine_, ShippedAssetsDir(), error, ShippedCatalog())) << error;
    AssetDatabase* db = engine_.service<AssetDatabase>();
    // The lambda reads textScene_ and textPath_ when a scene is built, so UseSceneText may follow
    // construction but must come before the Load it is meant for.
    engine_.SetSceneBuilder([this, db](Scene& scene, std::string& err) {
        if (!textScene_.empty() && scene.name() == textScene_)
            return db->BuildSceneFromFile(textPath_, scene, err);
        return db->BuildScene(scene, err);
    });
}

SceneHarness::~SceneHarness() {
    if (!textPath_.empty()) {
        std::error_code ec;
        std::filesystem::remove(textPath_, ec);
    }
}

void SceneHarness::UseSceneText(const std::string& name, const std::string& json) {
    textScene_ = name;
    // The process id keeps test programs running at the same time from overwriting each other's
    // file.
    textPath_ = (std::filesystem::path(::testing::TempDir()) /
                 ("sf-scene-" + std::to_string(getpid()) + "-" + name + ".json"))
                    .string();
    std::ofstream(textPath_) << json;
}

bool SceneHarness::Load(const std::string& name) {
    std::string error;
    const bool ok = engine_.LoadSceneNow(name, &error);
    EXPECT_TRUE(ok) << error;
    return ok;
}

void SceneHarness::Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.RunFrame(1.0f / 30.0f);
}

void SceneHarness::Tap(const std::string& name) {
    const RectF r = RectOf(name);
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    // Touch 5 keeps its id and place over both frames, so that they form one tap: 0 marks the
    // press and 2 the lift.
    input().SetTouches({Touch{5, centre, 0}});
    Frames();
    input().SetTouches({Touch{5, centre, 2}});
    Frames();
    input().SetTouches({});
}

void SceneHarness::Key(const std::string& key) {
    input().SetKeys({key}, {key});
    Frames();
    input().SetKeys({}, {});
    Frames();
}

GameObject* SceneHarness::Obj(const std::string& name) {
    // A path that Find does not resolve is still tried as a plain name, and that lookup reports
    // the failure.
    if (name.find('/') != std::string::npos) {
        if (GameObject* o = scene().Find(name)) return o;
    }
    return AnyObjectNamed(scene(), name);
}

// Records no test failure, unlike Obj, so a test can use it to check that something is absent.
bool SceneHarness::Exists(const std::string& name) {
    for (const auto& o : scene().objects()) {
        if (o->name == name && !o->destroyPending()) return true;
    }
    return false;
}

RectF SceneHarness::RectOf(const std::string& name) {
    auto* rect = Get<UIRect>(name);
    return rect ? rect->ScreenRect() : RectF{};
}
