#include "platform/input/ProgramInput.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

void ProgramInputDevice::Sample(Input& input, Engine& engine) {
    if (inner_) inner_->Sample(input, engine);
    // Last frame's program touches are replaced (a device without events keeps Input as it was).
    std::vector<Touch> touches = input.touches();
    touches.erase(std::remove_if(touches.begin(), touches.end(),
                                 [&](const Touch& t) {
                                     return std::find(lastIds_.begin(), lastIds_.end(), t.id) !=
                                            lastIds_.end();
                                 }),
                  touches.end());
    lastIds_.clear();
    for (const Touch& t : program_.touches) {
        touches.push_back(t);
        lastIds_.push_back(t.id);
    }
    input.SetTouches(std::move(touches));
    // A device that wrote nothing leaves last frame's values: those are the program's own, not the player's.
    Vec2 move = input.moveAxis(), aim = input.aimAxis();
    if (move == lastMove_) move = {};
    if (aim == lastAim_) aim = {};
    input.SetMoveAxis(move == Vec2{} ? program_.move : move);
    input.SetAimAxis(aim == Vec2{} ? program_.aim : aim);
    lastMove_ = input.moveAxis();
    lastAim_ = input.aimAxis();
    if (lastFire_) input.SetFireTapped(false);
    lastFire_ = program_.fireTap;
    if (program_.fireTap) input.SetFireTapped(true);
    program_.fireTap = false;
    // As with the tap: a device that wrote nothing still holds the program's own value from last frame.
    if (lastHeld_) input.SetFireHeld(false);
    lastHeld_ = program_.fireHeld;
    if (program_.fireHeld) input.SetFireHeld(true);
}

namespace {
// Owns the ProgramInput service for the engine's life.
class ProgramInputHolder : public EngineSystem {
public:
    ProgramInput program;
};
}  // namespace

ProgramInput* InstallProgramInput(Engine& engine) {
    auto* inputSystem = engine.service<InputSystem>();
    if (!inputSystem) return nullptr;
    auto* holder = engine.AddSystem(std::make_unique<ProgramInputHolder>());
    std::unique_ptr<InputDevice> inner = inputSystem->SwapDevice(nullptr);
    inputSystem->SwapDevice(std::make_unique<ProgramInputDevice>(std::move(inner), holder->program));
    engine.SetService<ProgramInput>(&holder->program);
    return &holder->program;
}
