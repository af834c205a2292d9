#pragma once
#include <cstdint>
#include <string>

class ComponentRegistry;
class Engine;

/// Which backends a run gets. Tests and headless runs have no window, no sound device and no SDL input.
struct PlatformSetup {
    bool headless = true;    ///< no window; an offscreen target only when something is drawn
    bool devices = false;    ///< open the window (unless headless), the sound device and SDL input
    bool draw = false;       ///< draw headless frames (needed for screenshots)
    std::string assetsDir;   ///< the assets folder ("" for the one next to the executable)
    std::string dataDir;     ///< the stored-settings folder (for the controller database and screenshots)
    std::string screenshot;  ///< PNG of frame `screenshotFrame` ("" for none)
    int64_t screenshotFrame =
        -1;                   ///< 1-based frame of the screenshot; -1 for the last frame of a --frames run
    std::string recordAudio;  ///< headless: WAV of what the mixer produced ("" for none)
    bool loadAudioAssets = true;    ///< render the sound effects and music at start (tests may skip it)
    bool warnAssetProblems = true;  ///< warn of sprite and animation problems at start (a check lists them)
    bool hidden = false;            ///< open the window unmapped; the app shows it at the first frame
};

/// Registers the engine's own components (bodies, colliders, drawing, UI, audio) for data.
void RegisterPlatformComponents(ComponentRegistry& registry);
/// Registers the engine's components and adds input, physics, drawing, window comforts and sound to the
/// engine, in the frame order they need. False with `error` when a window or target cannot be opened.
bool InstallPlatform(Engine& engine, const PlatformSetup& setup, std::string& error);
