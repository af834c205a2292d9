/*
 * Assembles the platform's systems on an engine: physics, rendering, input, window handling and
 * audio, after registering their component classes. InstallPlatform derives the render settings
 * first, because audio reuses the assets folder resolved there. Rendering must be installed before
 * input, which takes the RenderDevice service. A failure in rendering or audio ends the setup with
 * false, and systems added before it stay in the engine.
 */
#include "platform/app/Platform.h"

#include <memory>

#include "platform/app/PlatformDriver.h"
#include "platform/app/ScreenNotice.h"
#include "platform/app/WindowComforts.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Register.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetsRoot.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/render/Register.h"
#include "platform/render/RenderSystem.h"
#include "platform/settings/OptionsStore.h"
#include "platform/ui/RegisterUi.h"
#include "platform/ui/UiRenderer.h"

void RegisterPlatformComponents(ComponentRegistry& registry) {
    RegisterPhysicsComponents(registry);
    RegisterRenderComponents(registry);
    RegisterUiComponents(registry);
    RegisterAudioComponents(registry);
}

namespace {

RenderSetup RenderSetupFor(Engine& engine, const PlatformSetup& p) {
    RenderSetup render;
    render.headless = p.headless || !p.devices;
    // A headless run still gets a device if it has to draw or save a screenshot; only with neither
    // is the device left out.
    render.noDevice = render.headless && !p.draw && p.screenshot.empty();
    render.warnAssetProblems = p.warnAssetProblems;
    render.assetsDir = AssetsRoot(p.assetsDir).dir();
    render.screenshot = p.screenshot;
    render.screenshotFrame = p.screenshotFrame;
    render.fillWideScreens = FillsWideScreens();
    render.hidden = p.hidden;
    int width = 0, height = 0;
    // Width and height start at 0, so with no remembered size the test below fails and
    // RenderSetup's own size stays. Both limits must hold: 300 by 200 is rejected for its width
    // alone.
    WindowComforts::Remembered(engine, width, height, render.fullscreen);
    // A remembered fullscreen choice must not reach a run without a window.
    if (render.headless) {
        render.fullscreen = false;
    } else if (width >= 320 && height >= 180) {
        render.width = width;
        render.height = height;
    }
    return render;
}

}  // namespace

bool InstallPlatform(Engine& engine, const PlatformSetup& p, std::string& error) {
    RegisterPlatformComponents(engine.registry());
    // A run that gave no options file keeps the player's choices in memory.
    if (!engine.service<OptionsStore>()) OptionsStore::Install(engine, std::make_unique<SettingsStore>());
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    const RenderSetup render = RenderSetupFor(engine, p);
    if (!RenderSystem::Install(engine, render, error)) return false;
    WindowComforts::RepairStored(engine, p.dataDir.empty() ? "options.json" : p.dataDir + "/options.json");
    // Input runs first in every frame: it samples the devices before anything reads them. With a window
    // it reads SDL's events and maps window points into the view.
    InputSystemOptions input;
    input.devices = p.devices && !p.headless;
    input.render = engine.service<RenderDevice>();
    input.controllerDb = p.dataDir.empty() ? "" : p.dataDir + "/gamecontrollerdb.txt";
    // The 0 here and the 1 for WindowComforts set the frame order, which is separate from the
    // order of installation.
    engine.AddSystem(std::make_unique<InputSystem>(engine, input), 0);
    const std::string shots =
        WindowComforts::PicturesFolder(p.dataDir.empty() ? "screenshots" : p.dataDir + "/screenshots");
    engine.AddSystem(std::make_unique<WindowComforts>(shots), 1);
    if (auto* renderer = engine.service<RenderSystem>()) {
        renderer->AddOverlay([](RenderDevice& device, Scene& scene) { DrawCanvases(scene, device); });
    }
    ScreenNotice::Install(engine);
    AudioSetup audio;
    audio.headless = p.headless || !p.devices;
    audio.assetsDir = render.assetsDir;
    audio.recordPath = p.recordAudio;
    audio.loadAssets = p.loadAudioAssets;
    return AudioSystem::Install(engine, audio, error) != nullptr;
}
