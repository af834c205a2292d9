#pragma once
#include <functional>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"

class Engine;
class Input;

/// The way the player plays, kept for the engine's life so the next level opens in the same layout:
/// touch (sticks drawn, buttons in their arc) or keys, controllers and the mouse (the compact row), whether
/// the last key-like press came from a controller, and whether the mouse aims.
class ControlStyle : public EngineSystem {
public:
    bool touchInUse = false;  ///< a touch off every button was the last way of playing
    bool padInUse = false;    ///< the last key-like press came from a controller (the row names pad buttons)
    bool mouseInUse = false;  ///< the mouse aims (the row is shown and the crosshair follows the pointer)
    unsigned hintsShown =
        0;  ///< the ways of playing whose controls hint has shown in this run (ControlsHint)

    /// Reads this frame's input. `onButton` tells whether a point in view pixels lies on a button: a touch
    /// there presses it and leaves the layout alone.
    void Sense(const Input& input, const std::function<bool(Vec2)>& onButton);
    /// Installs the engine's style (as touch not in use) at set-up; the one already there if there is one.
    static ControlStyle& Install(Engine& engine);
    /// The engine's style, or null when none was installed (the layout and the hints then keep to their
    /// defaults).
    static ControlStyle* Of(const Engine& engine);
};
