#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/SettingsStore.h"
#include "platform/core/ViewShape.h"
#include "platform/input/Input.h"
#include "platform/input/InputDevice.h"

/// Everything the game can read from Input in one frame, and the real time the frame lasted, as a value
/// that can be compared and stored.
struct InputState {
    /// The real seconds of a headless frame (windowed frames measure their own).
    static constexpr float kHeadlessFrame = 1.0f / 30.0f;
    /// Most touches one frame may hold (hands have ten fingers; a recording with more is not a real one).
    static constexpr size_t kMaxTouches = 64;
    /// Most keys one frame's lists may hold (more than a keyboard has).
    static constexpr size_t kMaxKeys = 512;

    std::vector<Touch> touches;           ///< the touches, in the order Input holds them
    std::vector<std::string> held;        ///< keys held
    std::vector<std::string> down;        ///< keys that went down this frame
    Vec2 move;                            ///< move axis, -1..1 per axis
    Vec2 aim;                             ///< aim axis, -1..1 per axis
    bool fire = false;                    ///< the "fire at target" tap
    bool fireHeld = false;                ///< the "fire at target" control held
    MouseState mouse;                     ///< the desktop mouse
    bool focus = true;                    ///< the window has focus
    bool focusLost = false;               ///< the window lost focus this frame
    float frameSeconds = kHeadlessFrame;  ///< real seconds the frame was simulated with
    float viewWidth = kViewBaseWidth;     ///< width of the reference view the touches are in, pixels

    /// What `input` holds now, in a frame of `frameSeconds` real seconds.
    static InputState From(const Input& input, float frameSeconds = kHeadlessFrame);
    /// Writes the whole state into `input`, replacing what it held, and sets the view's width to the one
    /// the state was sampled at.
    void ApplyTo(Input& input) const;
    /// The state as a JSON object (floats written exactly, so that they read back bit for bit; "dt" only for
    /// a frame that did not last 1/30 s, "viewWidth" only for a view wider than 1280).
    nlohmann::ordered_json ToJson() const;
    /// Reads a state written by ToJson; false with `error` naming the bad member.
    static bool FromJson(const nlohmann::json& j, InputState& out, std::string& error);
    /// True when both hold exactly the same input (floats compared bit for bit) and frame time.
    bool operator==(const InputState& o) const;
};

/// What a replay needs besides the input to repeat a run: the build, the seed, the first scene and
/// the stored settings as they were when it loaded, and whether the autopilot played.
struct InputRunInfo {
    std::string build;               ///< the game version that recorded the run
    uint64_t seed = 0;               ///< the random seed
    std::string scene;               ///< the first scene's name
    std::string sceneFile;           ///< the file the first scene was read from ("" for the assets' own)
    std::string autopilot;           ///< "" without the autopilot, else its mode ("win" or "lose")
    SettingsStore::Values settings;  ///< the stored settings when the first scene loaded
    SettingsStore::Values options;   ///< the player's options then (bindings, focus pause, shake, ...)

    /// The header line's JSON object.
    nlohmann::ordered_json ToJson() const;
    /// Reads a header line; false with `error` naming the bad member.
    static bool FromJson(const nlohmann::json& j, InputRunInfo& out, std::string& error);
};

/// Writes an input recording: JSON Lines, a header line {"format": "squarefall-input", "version": 1, ...run
/// info}, then {"frame": N, ...state} for each frame whose input differs from the frame before (the first
/// frame always), and {"end": N} with the last frame of the run when the recorder goes away.
/// Each line is flushed as it is written, so a recording survives a crash up to the frame that crashed.
class InputRecorder {
public:
    /// Opens `path` for writing (replacing it) and writes the header; null with `error` naming the file.
    static std::unique_ptr<InputRecorder> Open(const std::string& path, const InputRunInfo& info,
                                               std::string& error);
    /// Writes the end line and closes the file.
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// Records what `input` holds in `frame`, which lasted `frameSeconds` of real time (a line only when
    /// something changed since the frame before).
    void Record(int64_t frame, const Input& input, float frameSeconds = InputState::kHeadlessFrame);
    /// The last frame recorded (0 before the first).
    int64_t lastFrame() const { return lastFrame_; }

private:
    InputRecorder(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
    void WriteLine(const nlohmann::ordered_json& line);
    void WriteFailed();

    std::FILE* file_;
    std::string path_;
    bool failed_ = false;  // a write failed (said once; the run then fails)
    InputState last_;
    bool any_ = false;
    int64_t lastFrame_ = 0;
};

/// An input device that records what the game will read: it lets the device it wraps write Input, then
/// records Input as it is then, with the frame's real duration. With no device of its own (headless), Input
/// still holds what the autopilot wrote during the frame before, so the autopilot is recorded like a person.
class RecordingInputDevice : public InputDevice {
public:
    /// Records through `recorder` what `inner` (and whoever wrote Input before) leaves in Input.
    RecordingInputDevice(std::unique_ptr<InputDevice> inner, std::unique_ptr<InputRecorder> recorder);
    /// Samples the wrapped device, then records the frame's Input.
    void Sample(Input& input, Engine& engine) override;
    /// The recorder.
    InputRecorder& recorder() { return *recorder_; }

private:
    std::unique_ptr<InputDevice> inner_;
    std::unique_ptr<InputRecorder> recorder_;
};
