#include "platform/app/WindowComforts.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/app/ScreenNotice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/settings/OptionsStore.h"

namespace {
constexpr const char* kWidth = "WindowWidth";
constexpr const char* kHeight = "WindowHeight";
constexpr const char* kFullscreen = "WindowFullscreen";
constexpr int64_t kRememberEvery = 30;  // frames between checks of the window size
}  // namespace

void WindowComforts::Remembered(Engine& engine, int& width, int& height, bool& fullscreen) {
    // The window is the player's choice, kept with the options rather than the progress.
    const SettingsStore& s = OptionsStore::Of(engine).store();
    width = s.GetInt(kWidth);
    height = s.GetInt(kHeight);
    fullscreen = s.GetInt(kFullscreen) == 1;
}

namespace {

// XDG_PICTURES_DIR as user-dirs.dirs gives it, as xdg-user-dir reads it: a quoted "$HOME/..." or absolute
// path; "" when the file has none, or names the home folder itself (the folder switched off).
std::string UserDirsPictures(const std::string& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string dir = config && config[0] == '/' ? config : home + "/.config";
    std::ifstream in(dir + "/user-dirs.dirs");
    std::string line, found;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        if (value.size() < 2 || value.front() != '"' || value.find('"', 1) == std::string::npos) continue;
        value = value.substr(1, value.find('"', 1) - 1);
        if (value.rfind("$HOME", 0) == 0)
            value = home + value.substr(5);
        else if (value.empty() || value[0] != '/')
            continue;
        found = value;  // the last assignment wins, as in the shell
    }
    while (found.size() > 1 && found.back() == '/') found.pop_back();
    return found == home ? "" : found;
}

}  // namespace

void WindowComforts::RepairStored(Engine& engine, const std::string& optionsFile) {
    const RenderDevice* device = engine.service<RenderDevice>();
    if (!device || device->IsHeadless()) return;
    SettingsStore& s = OptionsStore::Of(engine).store();
    if (!s.HasKey(kWidth) && !s.HasKey(kHeight)) return;
    const int width = s.GetInt(kWidth), height = s.GetInt(kHeight);
    const bool tooSmall = width < 320 || height < 180;
    if (!tooSmall && device->RefusedWindowSize().x == 0) return;
    const Vec2 size = device->WindowSize();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    Warn(optionsFile + ": the stored window size " + std::to_string(width) + " x " + std::to_string(height) +
         (tooSmall ? " is smaller than 320 x 180" : " does not fit the display") + "; the window opened at " +
         std::to_string(w) + " x " + std::to_string(h) + ", which is stored instead");
    s.SetInt(kWidth, w);
    s.SetInt(kHeight, h);
}

std::string WindowComforts::PicturesFolder(const std::string& fallback) {
    std::error_code ec;
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/Squarefall";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        if (const std::string named = UserDirsPictures(home); !named.empty()) return named + "/Squarefall";
        const std::string pictures = std::string(home) + "/Pictures";
        if (std::filesystem::is_directory(pictures, ec)) return pictures + "/Squarefall";
    }
    return fallback;
}

std::string WindowComforts::NextScreenshotPath(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The first gap is taken: with 0001 and 0003 present, the result is 0002. Nothing reserves the
    // name, so it counts as taken only once the file is written.
    for (int n = 1; n < 100000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "squarefall-%04d.png", n);
        const std::string path = folder + "/" + name;
        if (!std::filesystem::exists(path, ec)) return path;
    }
    return folder + "/squarefall-overflow.png";
}

void WindowComforts::BeginFrame(Engine& engine) {
    const Input* input = engine.service<Input>();
    RenderDevice* device = engine.service<RenderDevice>();
    auto* renderer = engine.service<RenderSystem>();
    if (!input || !device) return;
    // The input reads Return pressed with Alt as its own key, so the chord never presses a button.
    if (input->GetKeyDown("f11") || input->GetKeyDown(kFullscreenChord)) {
        device->ToggleFullscreen();
        Remember(engine);
    }
    if (input->GetKeyDown("f12") && renderer) {
        // Drawn and saved at the end of this frame; frame updates and drawing go on while paused. The
        // window names the file (or why it failed) for a few seconds.
        ScreenNotice* notice = ScreenNotice::Of(engine);
        renderer->RequestScreenshot(
            NextScreenshotPath(folder_), renderer->framesSeen() + 1,
            [notice](bool written, const std::string& message) {
                if (notice)
                    notice->Post(written ? "Screenshot saved: " + message : "No screenshot: " + message);
            });
    }
}

void WindowComforts::EndFrame(Engine& engine) {
    if (++frames_ % kRememberEvery == 0) Remember(engine);
}

void WindowComforts::Remember(Engine& engine) {
    RenderDevice* device = engine.service<RenderDevice>();
    if (!device || device->IsHeadless()) return;
    SettingsStore& s = OptionsStore::Of(engine).store();
    const bool full = device->IsFullscreen();
    s.SetInt(kFullscreen, full ? 1 : 0);
    if (full || device->IsMinimized()) return;  // keep the windowed size for the next start
    const Vec2 size = device->WindowSize();
    // Width and height are stored as a pair or not at all: 300 by 400 fails the width test and
    // leaves both earlier values in place.
    if (size.x >= 320 && size.y >= 180) {
        s.SetInt(kWidth, static_cast<int>(size.x));
        s.SetInt(kHeight, static_cast<int>(size.y));
    }
}
