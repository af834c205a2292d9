#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/input/Bindings.h"
#include "platform/input/Input.h"
#include "platform/input/InputDevice.h"
#include "platform/input/UiSystem.h"

union SDL_Event;
class RenderDevice;
class SdlInputDevice;

/// How the input system reads the player.
struct InputSystemOptions {
    bool devices = false;  ///< true: read SDL events (window runs); false: no device (headless, tests)
    const RenderDevice* render =
        nullptr;               ///< maps window points to the view (null: the window is the reference view)
    std::string controllerDb;  ///< path of a gamecontrollerdb.txt, loaded when it exists ("": none)
};

/// The engine's input backend. It owns the engine-wide Input service (registered on construction) and,
/// at the start of every frame, lets its device write the frame's Input and then routes that Input to the
/// current scene's UI (buttons, joysticks, the fire tap; see UiSystem). Without a device, Input keeps
/// what tests, replays or the autopilot wrote, and the UI still follows it.
class InputSystem : public EngineSystem {
public:
    /// Registers the Input service on `engine`; opens SDL input when options.devices (a warning and no
    /// device when SDL cannot start).
    explicit InputSystem(Engine& engine, InputSystemOptions options = {});
    /// Registers the Input service and reads from the given device (tests, replays).
    InputSystem(Engine& engine, std::unique_ptr<InputDevice> device);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// The Input this system fills (the engine's Input service).
    Input& input() { return input_; }
    /// The player's key and controller bindings (an engine-wide service), read from the options at start.
    Bindings& bindings() { return bindings_; }
    /// The UI routing state.
    UiSystem& ui() { return ui_; }
    /// The SDL device, or null when there is none.
    SdlInputDevice* sdl() const { return sdl_; }
    /// Replaces the device and hands back the one it had (input recordings and replays wrap it). sdl() keeps
    /// pointing at an SDL device handed back this way, so keep that device alive inside the new one.
    std::unique_ptr<InputDevice> SwapDevice(std::unique_ptr<InputDevice> device);
    /// Adds a listener for raw SDL events (window events for the app); ignored without an SDL device.
    void AddEventListener(std::function<void(const SDL_Event&)> listener);

    /// Samples the device, then routes the Input to the current scene's UI.
    void BeginFrame(Engine& engine) override;
    /// Lets go of the UI of a scene that goes away.
    void OnSceneDestroying(Scene& scene) override;

private:
    void PublishBindings();

    Engine& engine_;
    Input input_;
    Bindings bindings_;
    UiSystem ui_;
    std::unique_ptr<InputDevice> device_;
    SdlInputDevice* sdl_ = nullptr;
};
