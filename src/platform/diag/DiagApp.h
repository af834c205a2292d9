#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/diag/InputRecorder.h"

class CommandLine;
class DebugOverlay;
class Engine;
class FrameProfile;
class InputReplay;
class Trace;
struct AppOptions;

/// The diagnostic options of the command line.
struct DiagOptions {
    std::string sceneFile;    ///< --scene-file PATH: start in the scene read from that file
    std::string dumpState;    ///< --dump-state FILE: write the game's state at the end of the last frame
    std::string trace;        ///< --trace FILE: write every message, delayed call, routine, copy and load
    std::string recordInput;  ///< --record-input FILE: record every input the game reads
    std::string replay;       ///< --replay FILE: feed a recorded input instead of the devices
    std::string profile;      ///< --profile FILE: one JSON line per frame of phase times and counts
};

/// Adds --scene-file, --dump-state, --trace, --record-input, --replay and --profile to the command line.
void AddDiagOptions(CommandLine& commandLine, DiagOptions& options);

/// Runs the diagnostics of one game run. The game's setup calls Setup first (before it touches the stored
/// settings), then StartFirstScene instead of loading the first scene itself, and AfterFrame after every
/// frame. Lives at least as long as the engine's run; the engine owns the trace and the input devices.
class Diagnostics {
public:
    /// Nothing is open until Setup.
    Diagnostics();
    /// Holds nothing the engine still uses (the engine owns the trace and the devices).
    ~Diagnostics();
    Diagnostics(const Diagnostics&) = delete;
    Diagnostics& operator=(const Diagnostics&) = delete;

    /// Reads the replay (taking its seed, unless --seed was given, and its stored settings, kept in
    /// memory), picks the seed a recording keeps and opens the trace. Returns an exit code to stop
    /// (1 for a broken or unwritable file, with a message naming it), or -1 to go on.
    int Setup(Engine& engine, const AppOptions& app, const DiagOptions& options);
    /// True when a replay feeds the input (the game then writes no stored settings of its own and lets
    /// no autopilot drive).
    bool replaying() const { return replayInfo_ != nullptr; }
    /// What the replayed run recorded (its scene, autopilot mode, settings), or null.
    const InputRunInfo* replayInfo() const { return replayInfo_.get(); }
    /// The first scene's name: `requested` (the --scene option) when given, else the replay's, else the
    /// scene file's (see SceneFileName; its name in the scene index once the assets are loaded, which
    /// StartFirstScene uses), else `fallback`.
    std::string FirstScene(Engine& engine, const std::string& requested, const std::string& fallback) const;
    /// Installs the recorder, the replay and, in a window, the F3 overlay, then loads the first scene
    /// (from --scene-file when given, refused with every problem as --check reports them). `autopilot`
    /// is the autopilot's mode for the recording ("" when it does not play). Returns an exit code to
    /// stop (1, with the problems on standard error), or -1 to go on.
    int StartFirstScene(Engine& engine, const std::string& firstScene, const std::string& autopilot);
    /// The real seconds frame `frame` is simulated with: a replay's recorded ones, else `measured`.
    float FrameSeconds(int64_t frame, float measured) const;
    /// After frame `frame`: writes its profile line (--profile) and, at the end of the last frame (frame
    /// --frames, a quit, or the replay's end), the state dump. Returns false to stop the run (the profile
    /// or the dump could not be written).
    bool AfterFrame(Engine& engine, int64_t frame);

    /// The trace, or null.
    Trace* trace() const { return trace_; }
    /// The overlay, or null (headless runs have none).
    DebugOverlay* overlay() const { return overlay_; }

private:
    DiagOptions options_;
    bool headless_ = true;
    int64_t frames_ = -1;
    uint64_t seed_ = 0;
    std::unique_ptr<InputReplay> replay_;     // until StartFirstScene hands it to its device
    const InputReplay* replaying_ = nullptr;  // the replay, owned by its device from then on
    std::unique_ptr<InputRunInfo> replayInfo_;
    std::string sceneFile_;
    bool sceneNamedByFile_ = false;    // the first scene takes the scene file's name
    Trace* trace_ = nullptr;           // owned by the engine
    DebugOverlay* overlay_ = nullptr;  // owned by the engine
    bool dumped_ = false;
    std::unique_ptr<FrameProfile> profile_;
};
