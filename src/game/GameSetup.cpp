#include "game/GameSetup.h"

#include <charconv>
#include <memory>
#include <utility>

#include "autopilot/Autopilot.h"
#include "game/FocusPause.h"
#include "game/GameRegistry.h"
#include "game/OptionsApplier.h"
#include "hud/ControlStyle.h"
#include "platform/app/DataApp.h"
#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"
#include "platform/input/ProgramInput.h"
#include "progress/GameKeys.h"
#include "progress/GameOptions.h"
#include "progress/RunTotals.h"

namespace {

using StoredValue = std::pair<std::string, int32_t>;

// Every "KEY=VALUE" with a 32-bit integer value, all read before any is applied; false with a message naming
// the first bad entry.
bool ParseSets(const std::vector<std::string>& sets, std::vector<StoredValue>& out, std::string& error) {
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
        if (const OptionKey* option = GameOptions::Find(key);
            option && (v < option->min || v > option->max)) {
            error = "--set " + key + " takes " + std::to_string(option->min) + ".." +
                    std::to_string(option->max) + ", got \"" + value + "\"";
            return false;
        }
        out.emplace_back(key, v);
    }
    return true;
}

// The autopilot joins every scene that becomes current; during a replay it is there as it was, but only
// watches.
void InstallAutopilot(Engine& engine, bool lose, bool novice, bool drive) {
    engine.AddSceneListener([lose, novice, drive](Scene& scene) {
        auto* pilot = scene.CreateObject("Autopilot")->AddComponent<Autopilot>();
        pilot->lose = lose;
        pilot->novice = novice;
        pilot->drive = drive;
    });
}

}  // namespace

GameSetupResult PrepareGame(Engine& engine, const GameConfig& config, const std::string& firstScene,
                            std::string& error) {
    RegisterGameComponents(engine.registry());
    engine.AddSystem(std::make_unique<FocusPause>());
    engine.AddSystem(std::make_unique<OptionsApplier>());
    RunTotals::Install(engine);
    ControlStyle::Install(engine);
    if (!SetupSceneLoading(engine, config.assetsDir, error)) return GameSetupResult::BadData;
    std::vector<StoredValue> sets;
    if (!ParseSets(config.sets, sets, error)) return GameSetupResult::BadArgument;
    SettingsStore& settings = engine.settings();
    // The menu runs the first-run set-up itself; a level started directly (or stored values given on the
    // command line) needs it first, as the menu would have run it.
    if (settings.GetInt(GameKeys::kFirstHardcode) == 0 && (firstScene != "Menu" || !config.sets.empty())) {
        RunFirstRunInitialisation(settings);
    }
    // An option's key goes to the options file, anything else to the progress.
    OptionsStore& options = OptionsStore::Of(engine);
    for (const auto& [key, value] : sets) {
        if (const OptionKey* option = GameOptions::Find(key))
            options.Set(*option, value);
        else
            settings.SetInt(key, value);
    }
    if (config.autoplay) {
        // The autopilot's controls join the devices' rather than replacing them.
        if (config.autoplayDrives) InstallProgramInput(engine);
        InstallAutopilot(engine, config.autoplayLose, config.autoplayNovice, config.autoplayDrives);
    }
    return GameSetupResult::Ready;
}

bool CheckSets(const std::vector<std::string>& sets, std::string& error) {
    std::vector<StoredValue> parsed;
    return ParseSets(sets, parsed, error);
}
