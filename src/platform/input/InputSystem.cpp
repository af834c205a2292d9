/*
 * Publishes the Input and Bindings services and runs the input part of each frame: the device
 * writes Input first, then the scene's UI reads it. The system owns its device and puts a
 * NullInputDevice where there would be none, so BeginFrame can call it without a check.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/SdlInputDevice.h"
#include "platform/settings/OptionsStore.h"

InputSystem::InputSystem(Engine& engine, InputSystemOptions options) : engine_(engine) {
    engine_.SetService<Input>(&input_);
    PublishBindings();
    if (options.devices) {
        std::string error;
        auto sdl = SdlInputDevice::Create(options.render, options.controllerDb, error);
        if (sdl) {
            // A plain pointer to the device that device_ owns from the next line on.
            sdl_ = sdl.get();
            device_ = std::move(sdl);
        } else {
            Warn("no input devices: " + error);
        }
    }
    if (!device_) device_ = std::make_unique<NullInputDevice>();
}

InputSystem::InputSystem(Engine& engine, std::unique_ptr<InputDevice> device)
    : engine_(engine), device_(std::move(device)) {
    engine_.SetService<Input>(&input_);
    PublishBindings();
    if (!device_) device_ = std::make_unique<NullInputDevice>();
    sdl_ = dynamic_cast<SdlInputDevice*>(device_.get());
}

InputSystem::~InputSystem() {
    // Another system may have registered its own service since, so only this object's are
    // withdrawn.
    if (engine_.service<Input>() == &input_) engine_.SetService<Input>(nullptr);
    if (engine_.service<Bindings>() == &bindings_) engine_.SetService<Bindings>(nullptr);
}

// Loads before registering, so whoever looks the service up finds the player's bindings.
void InputSystem::PublishBindings() {
    // An engine set up without options (a test's bare engine) starts from the default bindings.
    if (const OptionsStore* options = engine_.service<OptionsStore>()) bindings_.Load(options->store());
    engine_.SetService<Bindings>(&bindings_);
}

std::unique_ptr<InputDevice> InputSystem::SwapDevice(std::unique_ptr<InputDevice> device) {
    std::unique_ptr<InputDevice> old = std::move(device_);
    // Passing null leaves a NullInputDevice in place, which lets a caller take the old device out,
    // wrap it and swap the wrapper in.
    device_ = device ? std::move(device) : std::make_unique<NullInputDevice>();
    return old;
}

void InputSystem::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    if (sdl_) sdl_->AddEventListener(std::move(listener));
}

void InputSystem::BeginFrame(Engine& engine) {
    device_->Sample(input_, engine);
    // A device with rumble took the ask in Sample; without one it lapses.
    float strength = 0, seconds = 0;
    input_.TakeRumble(strength, seconds);
    if (engine.hasScene()) ui_.Update(engine.scene(), input_);
}

void InputSystem::OnSceneDestroying(Scene& scene) {
    // The UI state refers to the scene it last followed, so it is dropped only when that scene
    // goes.
    if (ui_.scene() == &scene) ui_.Reset();
}
