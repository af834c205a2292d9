#pragma once
#include <memory>
#include <string>

#include "platform/render/SdlRenderer.h"

/// The window backend: SdlRenderer's drawing on a desktop window (or the browser's canvas), which it can
/// show, resize, switch to fullscreen and give an icon, and whose frames it presents.
class SdlRenderDevice : public SdlRenderer {
public:
    /// Opens the window, fitted into the display; null with `error` set when there is no display to open
    /// it on or no renderer works.
    static std::unique_ptr<SdlRenderDevice> Create(const RenderDeviceOptions& options, std::string& error);

    /// Always false.
    bool IsHeadless() const override { return false; }
    Vec2 RefusedWindowSize() const override { return refusedSize_; }
    uint32_t WindowId() const override;
    bool IsMinimized() const override;
    bool HasFocus() const override;
    void SetFullscreen(bool on) override;
    bool IsFullscreen() const override;
    void Show() override;
    void SetIcon(const Bitmap& image) override;
    void SetWindowSize(int w, int h) override;

private:
    SdlRenderDevice() = default;
    void ShowFrame() override;

    Vec2 refusedSize_;
};
