/*
 * Turns one frame of input into the flags for touch, pad and mouse that the layout and the hints
 * read. A single instance lives as an engine system; Install adds it and Of looks it up.
 */
#include "hud/ControlStyle.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

void ControlStyle::Sense(const Input& input, const std::function<bool(Vec2)>& onButton) {
    // The mouse's own press is not a finger: it aims and fires, so the sticks stay away.
    for (const Touch& t : input.touches()) {
        if (t.phase == 0 && t.id != input.mouse().touchId && !onButton(t.position)) touchInUse = true;
    }
    const bool padPress = !input.pressedButtons().empty();
    const bool keyPress = !input.pressedKeys().empty() || !input.keysDown().empty();
    const bool sticks = input.moveAxis().SqrLength() > 0 || input.aimAxis().SqrLength() > 0;
    // Tested after the touches, so a key or stick used in the same frame wins over a finger.
    if (padPress || keyPress || sticks || input.fireTapped()) touchInUse = false;
    mouseInUse = input.mouse().aiming;
    if (mouseInUse) touchInUse = false;
    // Sticks and held keys leave this flag alone; a pad press beats a key press made in the same
    // frame.
    if (padPress) {
        padInUse = true;
    } else if (!input.pressedKeys().empty()) {
        padInUse = false;
    }
}

ControlStyle& ControlStyle::Install(Engine& engine) {
    if (ControlStyle* style = engine.service<ControlStyle>()) return *style;
    return *engine.AddSystem(std::make_unique<ControlStyle>());
}

ControlStyle* ControlStyle::Of(const Engine& engine) {
    return engine.service<ControlStyle>();
}
