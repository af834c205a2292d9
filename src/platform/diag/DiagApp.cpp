/*
 * Runs the diagnostic options of a run: scene file, state dump, trace, input recording, replay and
 * profile. Setup comes first and opens or checks files and fixes the seed and stored settings;
 * FirstScene picks a scene name; StartFirstScene wraps the input device and loads the scene;
 * FrameSeconds and AfterFrame then serve the frames. Setup and StartFirstScene return -1 to go on,
 * or 1 as an exit code once the reason has been printed. A loaded replay is held here until
 * StartFirstScene moves it into the input device, so later code uses the separate copy of its run
 * info and a plain pointer.
 */
#include "platform/diag/DiagApp.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/app/App.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/diag/DebugOverlay.h"
#include "platform/diag/FrameProfile.h"
#include "platform/diag/InputReplay.h"
#include "platform/diag/SceneFile.h"
#include "platform/diag/StateDump.h"
#include "platform/diag/Trace.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderDevice.h"
#include "platform/settings/OptionsStore.h"

namespace {
int Refuse(const std::string& message) {
    std::fprintf(stderr, "squarefall: %s\n", message.c_str());
    return 1;
}

// Creates (or empties) a file the run will write at its end, so that a bad path stops the run at once.
bool CanWrite(const std::string& path, const char* what, std::string& error) {
    std::ofstream probe(path, std::ios::binary | std::ios::trunc);
    if (probe) return true;
    error = path + ": cannot write the " + what + ": " + std::strerror(errno);
    return false;
}
}  // namespace

void AddDiagOptions(CommandLine& cl, DiagOptions& o) {
    cl.AddString("scene-file", "PATH",
                 "start in the scene read from PATH (it may use every template; it runs as --scene NAME, its "
                 "name in the scene index, or its file name)",
                 &o.sceneFile);
    cl.AddString("dump-state", "FILE",
                 "write the game's state as JSON at the end of the last frame (with --frames N)",
                 &o.dumpState);
    cl.AddString("trace", "FILE",
                 "write every message, delayed call, routine, copy, destroy and scene load as JSON Lines",
                 &o.trace);
    cl.AddString("record-input", "FILE", "record every input the game reads, frame by frame", &o.recordInput);
    cl.AddString(
        "replay", "FILE",
        "play a recorded input (with its seed, scene and stored settings unless given); it ends the run",
        &o.replay);
    cl.AddString("profile", "FILE",
                 "write one JSON line per frame: the engine's phase times in milliseconds and the scene's "
                 "objects, physics bodies, fixtures, contacts and trigger overlaps",
                 &o.profile);
    // Tells the command line which of these options name files to read and which name files to
    // write.
    for (const char* input : {"scene-file", "replay"}) cl.MarkPath(input, PathRole::kInput);
    for (const char* output : {"dump-state", "trace", "record-input", "profile"})
        cl.MarkPath(output, PathRole::kOutput);
}

Diagnostics::Diagnostics() = default;
Diagnostics::~Diagnostics() = default;

int Diagnostics::Setup(Engine& engine, const AppOptions& app, const DiagOptions& options) {
    options_ = options;
    headless_ = app.headless;
    frames_ = app.frames;
    sceneFile_ = options.sceneFile;
    std::string error;
    // The dump is written only at the end of the run, so its path is tried now, before anything
    // else is set up. This empties a file already there.
    if (!options.dumpState.empty() && !CanWrite(options.dumpState, "state dump", error)) return Refuse(error);
    if (!options.replay.empty()) {
        replay_ = InputReplay::Load(options.replay, error);
        if (!replay_) return Refuse(error);
        replayInfo_ = std::make_unique<InputRunInfo>(replay_->info());
        const InputRunInfo& info = *replayInfo_;
        if (info.build != SF_VERSION) {
            Warn(options.replay + ": recorded by squarefall " + info.build + ", this is " + SF_VERSION +
                 "; the replay may not repeat the run");
        }
        if (!replay_->complete()) {
            Warn(options.replay +
                 ": has no end line (the recorded run stopped early); the replay ends at frame " +
                 std::to_string(replay_->endFrame()));
        }
        // A negative seed means none was given. A given seed that differs from the recorded one
        // wins, with a warning, because the game's random choices will then differ from the
        // recording.
        if (app.seed >= 0 && static_cast<uint64_t>(app.seed) != info.seed) {
            Warn(options.replay + ": recorded with --seed " + std::to_string(info.seed) +
                 ", running with --seed " + std::to_string(app.seed) +
                 "; the replay will not repeat the run");
        }
        seed_ = app.seed >= 0 ? static_cast<uint64_t>(app.seed) : info.seed;
        if (app.seed < 0) engine.random().Seed(seed_);
        // The replay runs on the settings the run started with, in memory: the player's own stay untouched.
        auto store = std::make_unique<SettingsStore>();
        for (const auto& [key, value] : info.settings) store->SetInt(key, value);
        store->Flush();
        engine.SetSettings(std::move(store));
        // The player's options (shake, palette, bindings) are neither read nor written by a replay either: it
        // runs on the recorded run's, in memory, since some of them (bindings, focus pause) steer the run.
        auto recorded = std::make_unique<SettingsStore>();
        for (const auto& [key, value] : info.options) recorded->SetInt(key, value);
        recorded->Flush();
        OptionsStore& installed = OptionsStore::Install(engine, std::move(recorded));
        // The input system read the bindings when it started: from the player's file, not the recording's.
        if (InputSystem* input = engine.service<InputSystem>()) input->bindings().Load(installed.store());
        // A scene file given on the command line comes before the one named in the recording.
        if (sceneFile_.empty()) sceneFile_ = info.sceneFile;
    }
    // Skipped during a replay, which has already settled the seed; a run that replays and records
    // at once writes that same seed into the new recording.
    if (!replay_ && !options.recordInput.empty()) {
        // A recording needs its seed: a run without --seed gets one here, kept in the recording's header.
        seed_ = app.seed >= 0
                    ? static_cast<uint64_t>(app.seed)
                    : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) >> 1;
        if (app.seed < 0) engine.random().Seed(seed_);
    }
    // True when neither the command line nor the recording names a scene, so the name has to come
    // from the scene file. StartFirstScene then works the name out again.
    sceneNamedByFile_ =
        app.scene.empty() && !sceneFile_.empty() && !(replayInfo_ && !replayInfo_->scene.empty());
    if (!options.trace.empty()) {
        std::unique_ptr<Trace> trace = Trace::Open(engine, options.trace, error);
        if (!trace) return Refuse(error);
        trace_ = engine.AddSystem(std::move(trace));
        Trace::CatchCrashes();
    }
    if (!options.profile.empty()) {
        profile_ = FrameProfile::Open(engine, options.profile, error);
        if (!profile_) return Refuse(error);
    }
    return -1;
}

// The first source that has a name wins: the requested scene, the recording's scene, the scene
// file's name, then the fallback. A replay started with an explicit scene therefore runs in that
// scene, not the recorded one.
std::string Diagnostics::FirstScene(Engine& engine, const std::string& requested,
                                    const std::string& fallback) const {
    if (!requested.empty()) return requested;
    if (replayInfo_ && !replayInfo_->scene.empty()) return replayInfo_->scene;
    if (!sceneFile_.empty()) return SceneFileName(engine, sceneFile_);
    return fallback;
}

int Diagnostics::StartFirstScene(Engine& engine, const std::string& firstScene,
                                 const std::string& autopilot) {
    // Before the assets were loaded a scene file could only be named after its file; now its index name is
    // known.
    const std::string name = sceneNamedByFile_ ? SceneFileName(engine, sceneFile_) : firstScene;
    // Ends the trace with the reason, if there is one, and gives the exit code. Messages for the
    // user are printed by the callers.
    auto stop = [&](const std::string& why) {
        if (trace_) trace_->End("error: " + why);
        return 1;
    };
    if (!sceneFile_.empty()) {
        DataProblems problems;
        // The file's scene must be in place under `name` before LoadSceneNow asks for that name
        // further down.
        if (!UseSceneFile(engine, sceneFile_, name, problems)) {
            for (const std::string& line : problems.Lines()) std::fprintf(stderr, "%s\n", line.c_str());
            std::fprintf(stderr, "squarefall: the scene file %s was refused: %zu problem%s\n",
                         sceneFile_.c_str(), problems.size(), problems.size() == 1 ? "" : "s");
            return stop("the scene file " + sceneFile_ + " was refused");
        }
    }

    std::string error;
    const Input* keys = engine.service<Input>();
    InputSystem* inputSystem = engine.service<InputSystem>();
    if (inputSystem && (replay_ || !options_.recordInput.empty())) {
        // Takes the live device out so that it can be wrapped. Each way out of this block has to
        // put a device back, or the input system would be left with none.
        std::unique_ptr<InputDevice> device = inputSystem->SwapDevice(nullptr);
        if (replay_) {
            // The plain pointer is taken before ownership moves into the replay device.
            // FrameSeconds reads through it, so it is good only while that device exists.
            replaying_ = replay_.get();
            auto replayDevice = std::make_unique<ReplayInputDevice>(std::move(device), std::move(replay_));
            // The overlay's key is read from the live input, so it can be toggled by hand while
            // the game itself gets the recorded input.
            keys = &replayDevice->liveInput();
            device = std::move(replayDevice);
        }
        // The recorder goes outside the replay device, so with both options the new recording
        // holds the replayed input and not the live one.
        if (!options_.recordInput.empty()) {
            InputRunInfo info;
            info.build = SF_VERSION;
            info.seed = seed_;
            info.scene = name;
            info.sceneFile = sceneFile_;
            info.autopilot = autopilot;
            // Settings and options are copied before the scene loads, so the header holds what the
            // run started with and not what the game changes later.
            info.settings = engine.settings().values();
            info.options = OptionsStore::Of(engine).store().values();
            std::unique_ptr<InputRecorder> recorder = InputRecorder::Open(options_.recordInput, info, error);
            if (!recorder) {
                // The recording could not be opened: the device taken out above, with its replay
                // wrapper if there is one, goes back before the run stops.
                inputSystem->SwapDevice(std::move(device));
                Refuse(error);
                return stop(error);
            }
            device = std::make_unique<RecordingInputDevice>(std::move(device), std::move(recorder));
        }
        inputSystem->SwapDevice(std::move(device));
    }
    // Installed after the swap, since a replay changes where `keys` points. Without a window or a
    // render device there is nothing to draw on.
    if (!headless_ && engine.service<RenderDevice>()) overlay_ = DebugOverlay::Install(engine, keys);

    // Loaded last, so that recording, replay and overlay are in place before the scene's first
    // frame.
    if (!engine.LoadSceneNow(name, &error)) {
        if (!sceneFile_.empty()) {
            std::fprintf(stderr, "%s\nsquarefall: the scene file %s was refused\n", error.c_str(),
                         sceneFile_.c_str());
        } else {
            std::fprintf(stderr, "squarefall: cannot start scene \"%s\": %s\n", name.c_str(), error.c_str());
        }
        return stop("cannot start scene \"" + name + "\"");
    }
    return -1;
}

// A replay hands back the recorded length of each frame in place of the measured one, so the game
// advances by the same amounts as in the recorded run, however fast this machine is.
float Diagnostics::FrameSeconds(int64_t frame, float measured) const {
    return replaying_ ? replaying_->StateAt(frame).frameSeconds : measured;
}

bool Diagnostics::AfterFrame(Engine& engine, int64_t frame) {
    // The profile gets its line on each call, before the check for the last frame, so the last
    // frame is in it too.
    if (profile_) {
        std::string error;
        if (!profile_->Record(engine, frame, error)) {
            OutputFailed(error);
            return false;
        }
    }
    // With a limit of 60, frame 60 is the last; a negative limit means none, and then only a quit
    // request ends the run.
    const bool last = (frames_ >= 0 && frame >= frames_) || engine.quitRequested();
    if (!last || dumped_ || options_.dumpState.empty()) return true;
    // Set before writing, so the dump is tried once even if this is called again after the last
    // frame or the write fails.
    dumped_ = true;
    std::string error;
    if (!WriteStateDump(engine, options_.dumpState, error)) {
        OutputFailed(error);
        return false;
    }
    return true;
}
