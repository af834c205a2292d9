#include "platform/app/App.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include "platform/app/OutputPaths.h"
#include "platform/app/Platform.h"
#include "platform/app/PlatformDriver.h"
#include "platform/app/ScreenNotice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/AssetsRoot.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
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
    cl.AddShort('h', "help");
    cl.AddShort('V', "version");
    cl.AddFlag("man", "print this manual page (troff) and exit", &o.man);
    cl.AddString("log", "FILE", "write the game's log lines to FILE (a desktop start keeps them quiet)",
                 &o.logFile);
    cl.AddFlag("verbose",
               "print the game's log lines on standard output in a window too (headless always does)",
               &o.verbose);
}

// The manual page's sections after the options: what the environment changes and the files used, with the
// data folder this program reads.
void AddManSections(CommandLine& cl) {
    cl.AddManSection("ENVIRONMENT",
                     ".TP\n.B XDG_DATA_HOME\nThe progress and options are kept in "
                     "\\fI$XDG_DATA_HOME/squarefall/\\fR (default \\fI~/.local/share/squarefall/\\fR).\n"
                     ".TP\n.B XDG_CONFIG_HOME\nIts \\fIuser\\-dirs.dirs\\fR names the pictures folder "
                     "(XDG_PICTURES_DIR) where F12 screenshots go (default \\fI~/.config\\fR).\n"
                     ".TP\n.B XDG_PICTURES_DIR\nWhen set to an absolute folder, F12 screenshots go to its "
                     "\\fISquarefall\\fR folder instead.\n"
                     ".TP\n.B HOME\nThe base of the default folders above.\n"
                     ".TP\n.B SDL_GAMECONTROLLERCONFIG\nExtra game controller mappings, read by SDL besides "
                     "\\fIgamecontrollerdb.txt\\fR.\n"
                     ".TP\n.BR SDL_VIDEODRIVER \", \" SDL_AUDIODRIVER\nChoose SDL's video and sound drivers "
                     "(for example \\fBdummy\\fR sound on a machine without a sound card).");
    cl.AddManSection(
        "FILES",
        ".TP\n.I $XDG_DATA_HOME/squarefall/settings.json\nThe stored progress, written atomically; "
        "\\fIsettings.json.bak\\fR is the previous good copy, used when the file is damaged or missing.\n"
        ".TP\n.I $XDG_DATA_HOME/squarefall/options.json\nVolumes, comfort options, the window and the key "
        "and "
        "button bindings.\n"
        ".TP\n.I $XDG_DATA_HOME/squarefall/gamecontrollerdb.txt\nOptional game controller mappings in SDL's "
        "format (one controller a line, as in the community's gamecontrollerdb.txt), read at start besides "
        "SDL's own; a pad that SDL does not know works once its line is here.\n"
        ".TP\n.I $XDG_PICTURES_DIR/Squarefall/\nF12 screenshots, squarefall\\-0001.png and on; the pictures "
        "folder as \\fBxdg\\-user\\-dir PICTURES\\fR names it, else \\fI~/Pictures\\fR, else "
        "\\fIscreenshots/\\fR in the data folder.\n"
        ".TP\n.I " +
            AssetsRoot::Default() +
            "\nThe game's data: scenes, templates, sprites, sounds, music and the font.");
    cl.AddManSection(
        "EXIT STATUS",
        "0 on success, 1 on a failure while running or a problem found by \\fB\\-\\-check\\fR, 2 for "
        "a bad argument.");
}

// A desktop start keeps the log lines out of the journal; a headless run prints them as ever, --verbose
// shows them in a window too and --log sends them to a file.
// The log goes back to standard output however the run ends.
struct LogOutputGuard {
    std::FILE* file;
    ~LogOutputGuard() {
        SetLogOutput(stdout);
        if (file) std::fclose(file);
    }
};

bool ChooseLogOutput(const AppOptions& o, bool window, std::FILE*& file, std::string& error) {
    if (!o.logFile.empty()) {
        file = std::fopen(o.logFile.c_str(), "w");
        if (!file)
            return error = "cannot write the log file " + o.logFile + ": " + std::strerror(errno), false;
        SetLogOutput(file);
    } else {
        SetLogOutput(window && !o.verbose ? nullptr : stdout);
    }
    return true;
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
    AddManSections(cl);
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
    if (options.man) {
        std::fputs(cl.ManPage("squarefall", SF_VERSION, hooks.summary, hooks.description).c_str(), stdout);
        return 0;
    }
    if (hooks.validate) {
        if (const int code = hooks.validate(options); code >= 0) return code;
    }
    std::string dir = options.dataDir.empty() ? FileSettingsStore::DefaultDataDir() : options.dataDir;
    // Before anything is opened: an output named like an input or a kept file would empty it.
    cl.MarkPath("screenshot", PathRole::kOutput);
    cl.MarkPath("record-audio", PathRole::kOutput);
    cl.MarkPath("log", PathRole::kOutput);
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
    // A data check reads (and reports) every sound, track, sprite and animation itself; rendering or
    // warning of them here too said each problem twice.
    platform.loadAudioAssets = devices;
    platform.warnAssetProblems = devices;
    platform.dataDir = dir;
    if (hooks.assetsDir) platform.assetsDir = hooks.assetsDir();
    platform.screenshot = screenshot;
    platform.screenshotFrame = options.frames;
    platform.recordAudio = recordAudio;
    platform.hidden = true;
    std::FILE* logFile = nullptr;
    if (!ChooseLogOutput(options, !platform.headless, logFile, error)) {
        std::fprintf(stderr, "squarefall: %s\n", error.c_str());
        return 2;
    }
    const LogOutputGuard logGuard{logFile};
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
        const bool ownOptions = &OptionsStore::Of(*engine).store() == optionsFile;
        if (ownOptions) optionsFile->Commit();
        // A repaired file was told on standard error; the window tells it once too.
        ScreenNotice* notice = ScreenNotice::Of(*engine);
        for (FileSettingsStore* repaired : {fileStore, ownOptions ? optionsFile : nullptr}) {
            const std::string text = repaired ? repaired->TakeRepairNotice() : "";
            if (!text.empty() && notice) notice->Post(text, 10.0f);
        }
    }
    if (hooks.beforeFirstFrame) hooks.beforeFirstFrame(*engine);
    // The window shows only now that every argument, file and scene has been accepted.
    if (RenderDevice* device = engine->service<RenderDevice>()) device->Show();
    return RunMainLoop(std::make_unique<AppFrames>(std::move(engine), options, hooks));
}
