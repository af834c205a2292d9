/*
 * Picks the render backend from the options and holds helpers common to both: fitting a window
 * size to a display and saving a PNG with failures logged.
 */
#include "platform/render/RenderDevice.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/HeadlessRenderDevice.h"
#include "platform/render/SdlRenderDevice.h"

std::unique_ptr<RenderDevice> RenderDevice::Create(const RenderDeviceOptions& options, std::string& error) {
    if (options.headless) return HeadlessRenderDevice::Create(options, error);
    return SdlRenderDevice::Create(options, error);
}

bool RenderDevice::FitToDisplay(int& width, int& height, int displayWidth, int displayHeight) {
    constexpr int kMinWidth = 320, kMinHeight = 180, kUnknownDisplay = 16384;
    // A display size of 0 or less counts as unknown and gets the large limit. The minimum wins
    // over a smaller display, which keeps the clamp's limits in order. On 1920 x 1080, a request
    // for 100 x 5000 becomes 320 x 1080 and returns true.
    const int maxWidth = std::max(displayWidth > 0 ? displayWidth : kUnknownDisplay, kMinWidth);
    const int maxHeight = std::max(displayHeight > 0 ? displayHeight : kUnknownDisplay, kMinHeight);
    const int w = std::clamp(width, kMinWidth, maxWidth);
    const int h = std::clamp(height, kMinHeight, maxHeight);
    const bool changed = w != width || h != height;
    width = w;
    height = h;
    return changed;
}

bool RenderDevice::SavePng(const std::string& path) {
    std::string error;
    if (SavePng(path, error)) return true;
    Warn(error);
    return false;
}
