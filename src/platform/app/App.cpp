#include "platform/app/App.h"

#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>

#include "platform/app/MainLoop.h"
#include "platform/app/OutputPaths.h"
#include "platform/app/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/settings/FileSettingsStore.h"
#include "platform/settings/OptionsStore.h"

namespace {

void AddCoreOptions(CommandLine& cl, AppOptions& o) {
    cl.AddFlag("headless", "run without a window or sound device", &o.headless);
    cl.AddInt("frames", "N", "stop after N frames", &o.frames, 0, std::numeric_limits<int32_t>::max());
    cl.AddInt("seed", "S", "seed of the random generator (a run is a pure function of seed and input)",
              &o.seed, 0, std::numeric_limits<int64_t>::max());
    cl.AddString("data-dir", "DIR", "keep the stored settings in DIR instead of the user's data folder",
                 &o.dataDir);
    cl.AddString("scene", "NAME", "start in the scene NAME", &o.scene);
    cl.AddFlag("help", "show this help and exit", &o.help);
    cl.AddFlag("version", "show the version and exit", &o.version);
}

std::string OutputConflictOfRun(const CommandLine& cl, const AppOptions& options, const AppHooks& hooks,
                                const std::string& dataDir) {
    std::vector<NamedPath> inputs = cl.Paths(PathRole::kInput);
    for (const std::string& file : options.positional) inputs.push_back({"", file});
    std::vector<NamedPath> folders = {{"data", dataDir}};
    const std::string assets = hooks.assetsDir ? hooks.assetsDir() : "";
    if (!assets.empty()) folders.push_back({"assets", assets});
    return FirstOutputConflict(cl.Paths(PathRole::kOutput), inputs, folders);
}

uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// The run's frames: each gives the game its seconds, runs the engine's frame and the game's after-frame
// hook; the end flushes the settings and closes the engine.
class AppFrames : public FrameDriver {
public:
    AppFrames(std::unique_ptr<Engine> engine, const AppOptions& options, const AppHooks& hooks)
        : engine_(std::move(engine)), options_(options), hooks_(hooks) {}

    int TargetRate() const override {
        return engine_->time().targetFrameRate > 0 ? engine_->time().targetFrameRate : 30;
    }
    bool Headless() const override { return options_.headless; }

    bool Frame(float measuredSeconds) override {
        if (options_.frames >= 0 && frame_ >= options_.frames) return false;
        ++frame_;
        const float dt = hooks_.frameSeconds ? hooks_.frameSeconds(frame_, measuredSeconds) : measuredSeconds;
        engine_->RunFrame(dt);
        if (hooks_.afterFrame && !hooks_.afterFrame(*engine_, frame_)) return false;
        return !engine_->quitRequested() && (options_.frames < 0 || frame_ < options_.frames);
    }

    int Finish() override {
        engine_->settings().Flush();
        // The trace, the recordings and the screenshot check finish with the engine; any that failed fails
        // the run.
        engine_.reset();
        return OutputFailures() > 0 ? 1 : 0;
    }

private:
    std::unique_ptr<Engine> engine_;
    AppOptions options_;
    AppHooks hooks_;
    int64_t frame_ = 0;
};

}  // namespace

int RunApp(int argc, char** argv, const AppHooks& hooks) {
    AppOptions options;
    CommandLine cl;
    AddCoreOptions(cl, options);
    std::string screenshot;
    cl.AddString("screenshot", "FILE", "write the last frame of a --frames run as a PNG", &screenshot);
    std::string recordAudio;
    cl.AddString("record-audio", "FILE",
                 "headless: write what the mixer produced (effects and music) to a 16-bit WAV file",
                 &recordAudio);
    if (hooks.addOptions) hooks.addOptions(cl);
    std::string error;
    ResetOutputFailures();
    if (!cl.Parse(argc, argv, error, hooks.positionalArguments ? &options.positional : nullptr)) {
        std::fprintf(stderr, "squarefall: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(cl.Help("squarefall").c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("squarefall %s\n", SF_VERSION);
        return 0;
    }
    std::string dir = options.dataDir.empty() ? FileSettingsStore::DefaultDataDir() : options.dataDir;
    // Before anything is opened: an output named like an input or a kept file would empty it.
    cl.MarkPath("screenshot", PathRole::kOutput);
    cl.MarkPath("record-audio", PathRole::kOutput);
    if (std::string conflict = OutputConflictOfRun(cl, options, hooks, dir); !conflict.empty()) {
        std::fprintf(stderr, "squarefall: %s\n", conflict.c_str());
        return 2;
    }
    auto engine =
        std::make_unique<Engine>(options.seed >= 0 ? static_cast<uint64_t>(options.seed) : ClockSeed());
    // The stores only read until the run is set up: a bad argument, a broken input or a replay (which keeps
    // its settings in memory) leaves the player's files exactly as they were.
    auto store = std::make_unique<FileSettingsStore>(dir, FileSettingsStore::Writes::kOnCommit);
    // The end-of-frame saves are written and synced off the frame; the save at exit waits for them.
    store->SaveInBackground();
    FileSettingsStore* fileStore = store.get();
    engine->SetSettings(std::move(store));
    auto choices =
        std::make_unique<FileSettingsStore>(dir, "options.json", FileSettingsStore::Writes::kOnCommit);
    choices->SaveInBackground();
    FileSettingsStore* optionsFile = choices.get();
    OptionsStore::Install(*engine, std::move(choices));
    const bool devices = !hooks.wantsDevices || hooks.wantsDevices();
    PlatformSetup platform;
    platform.headless = options.headless || !devices;
    platform.devices = devices;
    platform.dataDir = dir;
    if (hooks.assetsDir) platform.assetsDir = hooks.assetsDir();
    platform.screenshot = screenshot;
    platform.screenshotFrame = options.frames;
    platform.recordAudio = recordAudio;
    if (!InstallPlatform(*engine, platform, error)) {
        std::fprintf(stderr, "squarefall: %s\n", error.c_str());
        return 1;
    }
    if (hooks.setup) {
        int code = hooks.setup(*engine, options);
        if (code >= 0) return code;
    }
    if (!engine->hasScene()) {
        std::string name = options.scene.empty() ? "Empty" : options.scene;
        if (!engine->LoadSceneNow(name, &error)) {
            std::fprintf(stderr, "squarefall: cannot start scene \"%s\": %s\n", name.c_str(), error.c_str());
            return 1;
        }
    }
    if (&engine->settings() == fileStore) {
        fileStore->Commit();
        if (&OptionsStore::Of(*engine).store() == optionsFile) optionsFile->Commit();
    }
    if (hooks.beforeFirstFrame) hooks.beforeFirstFrame(*engine);
    return RunMainLoop(std::make_unique<AppFrames>(std::move(engine), options, hooks));
}
