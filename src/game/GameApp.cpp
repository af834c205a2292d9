#include "game/GameApp.h"

#include <charconv>
#include <memory>
#include <cstdio>
#include <string>
#include <vector>

#include "autopilot/Autopilot.h"
#include "game/FocusPause.h"
#include "game/GameRegistry.h"
#include "menu/GameKeys.h"
#include "platform/app/App.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/data/DataApp.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/settings/SettingsStore.h"

namespace {

struct GameOptions {
    DataOptions data;
    std::vector<std::string> sets;
    bool autoplay = false;
    std::string autoplayMode;
};

// Sprite and clip names in scene data are checked against what the engine loaded.
AssetCatalog BuildCatalog(Engine& engine) {
    AssetCatalog catalog;
    if (const auto* sprites = engine.service<SpriteLibrary>()) {
        catalog.SetLookup("sprite", [sprites](std::string_view name) { return sprites->Valid(sprites->Find(name)); });
    }
    if (auto* audio = engine.service<AudioSystem>()) {
        catalog.SetLookup("clip", [audio](std::string_view name) { return audio->FindClip(std::string(name)) != nullptr; });
    }
    return catalog;
}

// "KEY=VALUE" with a 32-bit integer value; false with a message naming the bad entry.
bool ApplySets(SettingsStore& store, const std::vector<std::string>& sets, std::string& error) {
    for (const std::string& entry : sets) {
        const size_t eq = entry.find('=');
        const std::string key = entry.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : entry.substr(eq + 1);
        int32_t v = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        if (key.empty() || value.empty() || ec != std::errc() || end != value.data() + value.size()) {
            error = "--set needs KEY=VALUE with a 32-bit whole number, got \"" + entry + "\"";
            return false;
        }
        store.SetInt(key, v);
    }
    return true;
}

// The autopilot joins every scene that becomes current.
void InstallAutopilot(Engine& engine, bool lose) {
    engine.AddSceneListener([lose](Scene& scene) {
        scene.CreateObject("Autopilot")->AddComponent<Autopilot>()->lose = lose;
    });
}

int Setup(Engine& engine, const AppOptions& app, GameOptions& game) {
    RegisterGameComponents(engine.registry());
    // The data sits next to the executable unless --assets names another folder.
    if (game.data.assetsDir == DataOptions().assetsDir) game.data.assetsDir = RenderSystem::DefaultAssetsDir();
    engine.AddSystem(std::make_unique<FocusPause>());
    const int code = SetupData(engine, app, game.data, BuildCatalog(engine));
    if (code >= 0) return code;
    SettingsStore& settings = engine.settings();
    const std::string first = app.scene.empty() ? "Menu" : app.scene;
    // The menu runs the first-run set-up itself; a level started directly (or stored values given on the
    // command line) needs it first, as the menu would have run it.
    if (settings.GetInt(GameKeys::kFirstHardcode) == 0 && (first != "Menu" || !game.sets.empty())) {
        RunFirstRunInitialisation(settings);
    }
    std::string error;
    if (!ApplySets(settings, game.sets, error)) {
        std::fprintf(stderr, "squarefall: %s\n", error.c_str());
        return 2;
    }
    if (game.autoplay) {
        if (!game.autoplayMode.empty() && game.autoplayMode != "lose" && game.autoplayMode != "win") {
            std::fprintf(stderr, "squarefall: --autoplay takes \"win\" or \"lose\", got \"%s\"\n",
                         game.autoplayMode.c_str());
            return 2;
        }
        InstallAutopilot(engine, game.autoplayMode == "lose");
    }
    if (!engine.LoadSceneNow(first, &error)) {
        std::fprintf(stderr, "squarefall: cannot start scene \"%s\": %s\n", first.c_str(), error.c_str());
        return 1;
    }
    return -1;
}

}  // namespace

int RunGame(int argc, char** argv) {
    GameOptions game;
    AppHooks hooks;
    hooks.positionalArguments = true;
    hooks.addOptions = [&game](CommandLine& cl) {
        AddDataOptions(cl, game.data);
        cl.AddList("set", "KEY=VALUE", "write a stored setting before the first scene starts (repeatable)",
                   &game.sets);
        cl.AddOptional("autoplay", "lose", "let the built-in autopilot play (=lose: play to lose)", &game.autoplay,
                       &game.autoplayMode);
    };
    hooks.wantsDevices = [&game] { return !game.data.check; };
    hooks.setup = [&game](Engine& engine, const AppOptions& app) { return Setup(engine, app, game); };
    return RunApp(argc, argv, hooks);
}
