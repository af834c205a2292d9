#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/input/InputDevice.h"

union SDL_Event;
class RenderDevice;

/// Reads SDL events: fingers as touches, the left mouse button as one touch, the keyboard, and game
/// controllers (hot-plugged; SDL's mapping database, plus a gamecontrollerdb.txt when present) with plain
/// joysticks as a fallback. Positions are converted to pixels of the 1280 x 720 reference view through
/// the render device's letterboxing. Main thread only.
///
/// Keys are SDL key names in lower case. Keys and controller buttons go through the engine's Bindings
/// (the defaults when it has none): each drives the key the game reads for its action, so by default Space,
/// a controller's A button, right-stick click or right shoulder are the fire tap, and X "1", Y "2", B "3",
/// left shoulder "4", left-stick click "5", right trigger "6", Start "escape". Input also reports the keys
/// and buttons as pressed, for rebinding. A plain joystick's button 0 fires, its buttons 1..6 are "1".."6"
/// and button 7 "escape". Moving: the bound move keys, the left stick, the d-pad, a plain joystick's first
/// two axes and first hat; aiming: the bound aim keys, the right stick, a plain joystick's third and fourth
/// axes. Losing window focus lets go of every key and touch.
class SdlInputDevice : public InputDevice {
public:
    /// Sees every SDL event before the input handles it.
    using EventListener = std::function<void(const SDL_Event&)>;

    /// Starts SDL's event, joystick and controller subsystems and loads `controllerDb` if that file
    /// exists (""; none). Null with `error` set when SDL events cannot start.
    static std::unique_ptr<SdlInputDevice> Create(const RenderDevice* render, const std::string& controllerDb,
                                                  std::string& error);
    ~SdlInputDevice() override;
    SdlInputDevice(const SdlInputDevice&) = delete;
    SdlInputDevice& operator=(const SdlInputDevice&) = delete;

    /// Drains SDL's event queue and writes the frame's Input; a quit event asks the engine to quit.
    void Sample(Input& input, Engine& engine) override;
    /// Adds a listener for raw events (the app reacts to window events with it).
    void AddEventListener(EventListener listener);
    /// Sets the render device whose letterboxing maps window points (null: window = reference view).
    void SetRenderDevice(const RenderDevice* render);
    /// Game controllers open now.
    int controllerCount() const;
    /// Plain joysticks (without a controller mapping) open now.
    int joystickCount() const;

    struct Impl;  ///< SDL state (defined in SdlInputDevice.cpp)

private:
    SdlInputDevice();
    std::unique_ptr<Impl> impl_;
};
