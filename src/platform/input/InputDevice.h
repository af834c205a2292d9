#pragma once

class Engine;
class Input;

/// A source of player input that writes the frame's Input at the start of each frame.
class InputDevice {
public:
    virtual ~InputDevice() = default;
    /// Writes this frame's touches, keys, axes, fire tap and focus into `input`.
    virtual void Sample(Input& input, Engine& engine) = 0;
};

/// No device at all (headless runs and tests): Input keeps whatever tests, replays or the autopilot wrote.
class NullInputDevice : public InputDevice {
public:
    /// Leaves `input` untouched.
    void Sample(Input&, Engine&) override {}
};
