#pragma once
#include <memory>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputDevice.h"

class Engine;

/// Input a program (the autopilot) gives the game on top of the devices: its touches are added to the
/// devices' touches, its sticks count where the devices' sticks are at rest, and its tap adds to theirs.
/// An engine-wide service; what is written here reaches Input when the next frame samples its devices.
struct ProgramInput {
    std::vector<Touch> touches;  ///< the program's touches for the next frame, view pixels
    Vec2 move;                   ///< the move stick, -1..1 per axis
    Vec2 aim;                    ///< the aim stick, -1..1 per axis
    bool fireTap = false;        ///< one tap on the aim stick (cleared once applied)
    bool fireHeld = false;       ///< the fire control held down (fires at the target at every cooldown)
};

/// Wraps the input system's device and applies the ProgramInput after it has sampled.
class ProgramInputDevice : public InputDevice {
public:
    ProgramInputDevice(std::unique_ptr<InputDevice> inner, ProgramInput& program)
        : inner_(std::move(inner)), program_(program) {}
    void Sample(Input& input, Engine& engine) override;

private:
    std::unique_ptr<InputDevice> inner_;
    ProgramInput& program_;
    std::vector<int> lastIds_;  // the program's touch ids applied last frame
    Vec2 lastMove_, lastAim_;   // the sticks as applied last frame
    bool lastFire_ = false;     // a program tap was applied last frame
    bool lastHeld_ = false;     // the program held fire last frame
};

/// Registers a ProgramInput service and wraps the input system's device with it; returns the service
/// (null without an input system). Call outside a frame.
ProgramInput* InstallProgramInput(Engine& engine);
