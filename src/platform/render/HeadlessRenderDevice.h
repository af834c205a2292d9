#pragma once
#include <memory>
#include <string>

#include "platform/render/SdlRenderer.h"

/// The headless backend: SdlRenderer's drawing into an offscreen picture on SDL's offscreen video driver,
/// which needs no display. It draws exactly what the window would (screenshots, tests, benchmarks) and has
/// no window to show, resize or focus: those calls do nothing, and a frame is never presented.
class HeadlessRenderDevice : public SdlRenderer {
public:
    /// Opens an offscreen target of `options.width` x `options.height` pixels; null with `error` set when
    /// none opens.
    static std::unique_ptr<HeadlessRenderDevice> Create(const RenderDeviceOptions& options,
                                                        std::string& error);

    /// Always true.
    bool IsHeadless() const override { return true; }
    /// Always zero: the target has the size asked for.
    Vec2 RefusedWindowSize() const override { return {}; }
    /// Always 0: no window.
    uint32_t WindowId() const override { return 0; }
    /// Always false.
    bool IsMinimized() const override { return false; }
    /// Always true.
    bool HasFocus() const override { return true; }
    /// Nothing: no window.
    void SetFullscreen(bool) override {}
    /// Always false.
    bool IsFullscreen() const override { return false; }
    /// Nothing: no window.
    void Show() override {}
    /// Nothing: no window.
    void SetIcon(const Bitmap&) override {}
    /// Nothing: the target keeps its size.
    void SetWindowSize(int, int) override {}

private:
    HeadlessRenderDevice() = default;
    /// Nothing: the picture stays in the target, to be read back.
    void ShowFrame() override {}
};
