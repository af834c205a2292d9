#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/diag/InputRecorder.h"
#include "platform/input/Input.h"
#include "platform/input/InputDevice.h"

/// An input recording read back (see InputRecorder for the format).
class InputReplay {
public:
    /// Last frame a recording may reach: a day of play at 30 frames a second (an end line beyond any real
    /// recording would keep the replay running for ever).
    static constexpr int64_t kMaxFrames = 30LL * 60 * 60 * 24;
    /// Most touches a frame of a recording may hold.
    static constexpr size_t kMaxTouches = InputState::kMaxTouches;

    /// Reads a recording; null with `error` as "<file>: line N: <what was expected>" when it is broken.
    static std::unique_ptr<InputReplay> Load(const std::string& path, std::string& error);
    /// Reads a recording from text (`file` names it in errors).
    static std::unique_ptr<InputReplay> Parse(const std::string& text, const std::string& file,
                                              std::string& error);

    /// The recorded run's seed, first scene, settings and autopilot.
    const InputRunInfo& info() const { return info_; }
    /// The last frame of the recorded run: the replay ends the run there.
    int64_t endFrame() const { return end_; }
    /// True when the file had its end line (false: the recorded run stopped without one, as in a crash).
    bool complete() const { return complete_; }
    /// The input of a frame: the last recorded state at or before it (a default Input state before the
    /// first).
    const InputState& StateAt(int64_t frame) const;
    /// Frames that have a line of their own, in order.
    size_t lineCount() const { return frames_.size(); }

private:
    InputRunInfo info_;
    std::vector<std::pair<int64_t, InputState>> frames_;
    InputState none_;
    int64_t end_ = 0;
    bool complete_ = false;
};

/// An input device that feeds a recording to the game: each frame it writes the recorded Input in full,
/// at the point where a device samples (before the UI and the game read it), and it asks the engine to
/// quit after the recording's last frame. (The frame's recorded duration is for the main loop to use:
/// see Diagnostics::FrameSeconds.) The device it wraps still runs (window events, quitting, the
/// debug overlay's key) but writes only into liveInput().
class ReplayInputDevice : public InputDevice {
public:
    /// Feeds `replay`; `live` is the real device (null: none).
    ReplayInputDevice(std::unique_ptr<InputDevice> live, std::unique_ptr<InputReplay> replay);
    /// Samples the real device into liveInput(), then writes the recorded frame into `input`.
    void Sample(Input& input, Engine& engine) override;
    /// What the real devices did this frame (not seen by the game).
    const Input& liveInput() const { return live_; }
    /// The recording.
    const InputReplay& replay() const { return *replay_; }

private:
    std::unique_ptr<InputDevice> device_;
    std::unique_ptr<InputReplay> replay_;
    Input live_;
};
