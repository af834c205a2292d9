/*
 * Opens a desktop window with a renderer on it and passes window requests on to SDL. Create runs
 * its steps in a fixed order: window class, video start, driver check, size fitting, renderer.
 * Whatever fails there returns null, and the half-built device cleans up in its destructor. The
 * other methods use the window and renderer that Create left in the shared impl state.
 */
#include "platform/render/SdlRenderDevice.h"

#include <cstdlib>
#include <string>

#include "platform/render/SdlRendererImpl.h"

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Create(const RenderDeviceOptions& options,
                                                         std::string& error) {
    std::unique_ptr<SdlRenderDevice> d(new SdlRenderDevice());
    if (!options.windowClass.empty()) {
        // The window's class names its desktop entry, so docks group it and show the entry's icon; a class
        // the user's environment sets wins.
        setenv("SDL_VIDEO_X11_WMCLASS", options.windowClass.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.windowClass.c_str(), 0);
    }
    if (!d->StartVideo(false, error)) return nullptr;
    // Without a display SDL falls back to drivers that show nothing; a window run must say so instead.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name.empty() || name == "offscreen" || name == "dummy" || name == "evdev") {
        error = "no display to open a window on (video driver \"" + name + "\"); run with --headless";
        return nullptr;
    }
    RenderDeviceOptions fitted = options;
    fitted.headless = false;
    {
        SF_DRIVER_ALLOCATIONS;
        SDL_Rect usable{};
        const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
        // Fitting works on the copy, so `options` still holds the size that was asked for, which
        // refusedSize_ keeps. A failed bounds query passes 0 x 0.
        if (FitToDisplay(fitted.width, fitted.height, known ? usable.w : 0, known ? usable.h : 0))
            d->refusedSize_ = {float(options.width), float(options.height)};
    }
    if (!d->OpenRenderer(fitted, error)) return nullptr;
    return d;
}

void SdlRenderDevice::Show() {
    if (impl().window) SDL_ShowWindow(impl().window);
}

void SdlRenderDevice::SetIcon(const Bitmap& image) {
    if (!impl().window || image.width <= 0 || image.height <= 0) return;
    // The surface borrows the bitmap's pixels, four bytes each, so `image` must outlive it. SDL
    // copies the icon, so the surface can go at once.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(image.pixels.data()), image.width, image.height,
                                           32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    SDL_SetWindowIcon(impl().window, s);
    SDL_FreeSurface(s);
}

uint32_t SdlRenderDevice::WindowId() const {
    return SDL_GetWindowID(impl().window);
}

bool SdlRenderDevice::IsMinimized() const {
    return (SDL_GetWindowFlags(impl().window) & SDL_WINDOW_MINIMIZED) != 0;
}

bool SdlRenderDevice::HasFocus() const {
    return (SDL_GetWindowFlags(impl().window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void SdlRenderDevice::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(impl().window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Warn(std::string("cannot switch fullscreen: ") + SDL_GetError());
}

bool SdlRenderDevice::IsFullscreen() const {
    // The desktop flag includes the plain fullscreen bit, so this is true for either kind of
    // fullscreen.
    return (SDL_GetWindowFlags(impl().window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlRenderDevice::SetWindowSize(int w, int h) {
    if (IsFullscreen() || w <= 0 || h <= 0) return;
    SDL_SetWindowSize(impl().window, w, h);
}

void SdlRenderDevice::ShowFrame() {
    // The back buffer's content is undefined after this, so the next frame has to clear it.
    SDL_RenderPresent(impl().renderer);
}
