#pragma once
#include <string>

#include "platform/core/EngineSystem.h"

/// Player comforts of the window: F11 or Alt+Enter toggles fullscreen, F12 writes a numbered PNG
/// screenshot (also while paused), and the window's size and fullscreen choice are remembered in the
/// stored settings ("WindowWidth", "WindowHeight", "WindowFullscreen").
class WindowComforts : public EngineSystem {
public:
    /// Screenshots go to `folder` (created when needed) as squarefall-0001.png, squarefall-0002.png, ...
    explicit WindowComforts(std::string folder) : folder_(std::move(folder)) {}

    /// Reads the remembered window size and fullscreen choice (0 when none was stored).
    static void Remembered(Engine& engine, int& width, int& height, bool& fullscreen);
    /// After the window opened: a stored size that is no window size (below 320 x 180) or that did not fit
    /// the display is replaced by the size the window opened at, with one warning naming `optionsFile`.
    static void RepairStored(Engine& engine, const std::string& optionsFile);
    /// The user's pictures folder for screenshots ($XDG_PICTURES_DIR, ~/Pictures), or `fallback`.
    static std::string PicturesFolder(const std::string& fallback);
    /// The next free numbered screenshot path in `folder`.
    static std::string NextScreenshotPath(const std::string& folder);

    void BeginFrame(Engine& engine) override;
    void EndFrame(Engine& engine) override;

private:
    void Remember(Engine& engine);
    std::string folder_;
    int64_t frames_ = 0;
};
