/*
 * Passes a rumble request to the input service when the option is on and the service exists.
 */
#include "player/PadRumble.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "progress/GameOptions.h"

void PadRumble(Engine& engine, float strength, float seconds) {
    if (!OptionsStore::Of(engine).On(GameOptions::kRumble)) return;
    if (Input* input = engine.service<Input>()) input->RequestRumble(strength, seconds);
}
