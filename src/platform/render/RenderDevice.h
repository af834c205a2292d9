#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Bitmap.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SpriteLibrary.h"

/// How a RenderDevice is opened.
struct RenderDeviceOptions {
    bool headless = false;                              ///< true: an offscreen target, no display needed
    int width = 1280;                                   ///< window or target width in pixels
    int height = 720;                                   ///< window or target height in pixels
    bool fullscreen = false;                            ///< window only: start in desktop fullscreen
    std::string title = "Squarefall";                   ///< window title
    std::string fontPath = "assets/fonts/display.ttf";  ///< the TrueType font used for all text
    bool forceSoftware = false;  ///< use SDL's software renderer even when OpenGL works (tests, comparisons)
    bool fillWideScreens = false;  ///< widen the view to a screen wider than 16:9 (up to 21.6:9), no bars
    bool hidden = false;  ///< window only: open it unmapped until Show() (nothing flashes up on an error)
    std::string windowClass =
        "org.squarefall.Squarefall";  ///< X11 class and Wayland app id (the desktop entry's)
};

/// The device the RenderSystem and the UI draw through: sprites, rectangles, circles and text in view pixels,
/// batched through one texture atlas. Two backends share this face, chosen by Create from the options: the
/// window (SdlRenderDevice) and the headless target (HeadlessRenderDevice, an offscreen picture that draws
/// exactly as the window does, for screenshots and tests). Both draw with SDL's renderer (SdlRenderer);
/// nothing outside them knows SDL.
///
/// Coordinates: "view pixels" are output pixels inside the letterboxed 16:9 view, (0, 0) its
/// top-left corner, y growing downwards; View() tells where the view sits in the output.
/// Angles are degrees counter-clockwise as seen on screen.
///
/// A frame: BeginFrame(); world draws; FinishWorld() (applies the chromatic aberration to them);
/// screen UI draws; optionally ReadPixels()/SavePng(); Present(). Draws are queued with a sorting
/// key (sorting layer, order in layer, submission order) and drawn sorted at FinishWorld(), Flush(),
/// ReadPixels() and Present(). Not thread-safe: main thread only.
class RenderDevice {
public:
    /// Opens a window, or a headless target when `options.headless`; nullptr with `error` set when that is
    /// impossible.
    static std::unique_ptr<RenderDevice> Create(const RenderDeviceOptions& options, std::string& error);
    virtual ~RenderDevice() = default;
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // --- Resources ---------------------------------------------------------------------------
    /// Packs every sprite of the library into the atlas texture; the library must outlive the
    /// device. False with `error` set when they do not fit. Replaces sprites loaded before.
    virtual bool LoadSprites(const SpriteLibrary& library, std::string& error) = 0;
    /// The library given to LoadSprites, or nullptr.
    virtual const SpriteLibrary* Sprites() const = 0;

    // --- Window and output -------------------------------------------------------------------
    /// True for an offscreen target.
    virtual bool IsHeadless() const = 0;
    /// The name of the renderer in use: "opengl", "opengles2" or "software".
    virtual const std::string& RendererName() const = 0;
    /// True when drawing falls back to the software renderer.
    bool IsSoftware() const { return RendererName() == "software"; }
    /// The window size asked for, when it did not fit the display and a smaller one was opened instead.
    /// Zero when it fitted (and for an offscreen target).
    virtual Vec2 RefusedWindowSize() const = 0;
    /// Fits a window size into a display of `displayWidth` x `displayHeight` (at least 320 x 180 either
    /// way; a display of unknown size counts as 16384 square): true when `width` or `height` changed.
    static bool FitToDisplay(int& width, int& height, int displayWidth, int displayHeight);
    /// Size of the whole output in pixels (the drawable, larger than WindowSize on high-DPI screens).
    virtual Vec2 OutputSize() const = 0;
    /// Size of the window in window coordinates (the units of mouse events); the target's size headless.
    virtual Vec2 WindowSize() const = 0;
    /// The letterboxed view inside the output, in output pixels: 16:9, or up to the output's shape when
    /// the device fills wide screens.
    virtual RectF View() const = 0;
    /// View height over the reference height of 720 pixels (UI scale).
    float UiScale() const { return View().h / 720.0f; }
    /// Converts a point in window coordinates (mouse) to view pixels.
    virtual Vec2 WindowToView(Vec2 windowPoint) const = 0;
    /// Converts a point given as 0..1 of the window (touch fingers) to view pixels.
    virtual Vec2 NormalizedWindowToView(Vec2 normalized) const = 0;
    /// The id of the window (to match window events); 0 when headless.
    virtual uint32_t WindowId() const = 0;
    /// True while the window is minimised (nothing needs drawing then).
    virtual bool IsMinimized() const = 0;
    /// True while the window has input focus (always true headless).
    virtual bool HasFocus() const = 0;
    /// Switches desktop fullscreen on or off; nothing headless.
    virtual void SetFullscreen(bool on) = 0;
    /// True in fullscreen.
    virtual bool IsFullscreen() const = 0;
    /// Switches between fullscreen and windowed.
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    /// Maps a window opened hidden; nothing for a headless target.
    virtual void Show() = 0;
    /// Sets the window's own icon (the taskbar's and the title bar's) from `image`; nothing headless.
    virtual void SetIcon(const Bitmap& image) = 0;
    /// Resizes the window (window coordinates); ignored headless and in fullscreen.
    virtual void SetWindowSize(int w, int h) = 0;

    // --- Sorting -----------------------------------------------------------------------------
    /// Sets the sorting layer names, back to front. "Default" is added first if missing.
    virtual void SetSortingLayers(std::vector<std::string> names) = 0;
    /// The sorting layer names, back to front.
    virtual const std::vector<std::string>& SortingLayers() const = 0;
    /// The index of a sorting layer by name; unknown names give the "Default" layer's index.
    virtual int SortingLayerIndex(std::string_view name) const = 0;
    /// Sets the sorting layer index and order in layer of the draws that follow.
    virtual void SetDrawOrder(int layerIndex, int orderInLayer) = 0;
    /// Sets how the draws that follow blend (alpha by default; BeginFrame resets it).
    virtual void SetBlendMode(BlendMode mode) = 0;

    // --- Frame -------------------------------------------------------------------------------
    /// Intensity 0..1 of the chromatic aberration applied to the world draws of the next frames.
    virtual void SetChromaticAberration(float intensity) = 0;
    /// The chromatic aberration intensity in use.
    virtual float ChromaticAberration() const = 0;
    /// Starts a frame: black bars outside the view, the view filled with `background`.
    virtual void BeginFrame(Color background) = 0;
    /// Draws the queued world draws and applies the post effect; later draws land on top unaffected.
    virtual void FinishWorld() = 0;
    /// Draws every queued command now, in sorted order.
    virtual void Flush() = 0;
    /// Flushes and shows the frame (headless: just flushes).
    virtual void Present() = 0;
    /// Waits until everything submitted so far has really been drawn (for timing; costs a stall).
    virtual void WaitIdle() = 0;

    // --- Drawing (view pixels) ---------------------------------------------------------------
    /// Queues a sprite centred at `centerPx`, `sizePx` wide and high, turned by `angleDeg`
    /// about its centre, tinted by `color` (alpha is opacity). kNoSprite draws a solid quad.
    virtual void DrawSprite(SpriteId id, Vec2 centerPx, Vec2 sizePx, float angleDeg, Color color,
                            bool flipX = false, bool flipY = false) = 0;
    /// Queues a sprite on any four corners (top-left, top-right, bottom-right, bottom-left of the
    /// picture, in view pixels): turned, scaled, sheared or mirrored by the caller's transform.
    virtual void DrawSpriteQuad(SpriteId id, const Vec2 corners[4], Color color, bool flipX = false,
                                bool flipY = false) = 0;
    /// Queues a textured triangle mesh of one sprite (kNoSprite: solid); indices refer to `vertices`.
    virtual void DrawSpriteMesh(SpriteId id, const MeshVertex* vertices, int vertexCount, const int* indices,
                                int indexCount) = 0;
    /// Queues a filled rectangle.
    virtual void FillRect(RectF rect, Color color) = 0;
    /// Queues a rectangle outline `thickness` pixels wide, inside the rectangle.
    virtual void DrawRect(RectF rect, Color color, float thickness = 1) = 0;
    /// Queues a filled circle.
    virtual void FillCircle(Vec2 center, float radius, Color color) = 0;
    /// Queues a circle outline `thickness` pixels wide, inside the radius.
    virtual void DrawCircle(Vec2 center, float radius, Color color, float thickness = 1) = 0;
    /// Queues a line `thickness` pixels wide.
    virtual void DrawLine(Vec2 from, Vec2 to, Color color, float thickness = 1) = 0;
    /// Queues UTF-8 text ('\n' breaks lines) with its em height `pixelSize`, placed at `posPx` by
    /// the alignment (Center/Middle: centred on the point).
    virtual void DrawText(std::string_view utf8, Vec2 posPx, float pixelSize, Color color,
                          HAlign h = HAlign::Left, VAlign v = VAlign::Top) = 0;
    /// DrawText over an outline `outlinePx` pixels wide in `outlineColor` (its opacity times the text's),
    /// so text reads on any floor; an outline below half a pixel draws the plain text.
    virtual void DrawTextOutlined(std::string_view utf8, Vec2 posPx, float pixelSize, Color color,
                                  Color outlineColor, float outlinePx, HAlign h = HAlign::Left,
                                  VAlign v = VAlign::Top) = 0;
    /// Width and height in pixels that DrawText would cover.
    virtual Vec2 MeasureText(std::string_view utf8, float pixelSize) = 0;

    // --- Reading back ------------------------------------------------------------------------
    /// Flushes and reads the whole output as drawn so far this frame. False on failure.
    virtual bool ReadPixels(Bitmap& out) = 0;
    /// Flushes and writes the output as drawn so far this frame to a PNG file. False on failure, with a
    /// warning.
    bool SavePng(const std::string& path);
    /// As SavePng, but on failure `error` says what went wrong (naming the file) and nothing is warned.
    virtual bool SavePng(const std::string& path, std::string& error) = 0;

    // --- Statistics --------------------------------------------------------------------------
    /// Geometry calls made in the last presented frame.
    virtual int DrawCallsLastFrame() const = 0;
    /// Commands drawn in the last presented frame.
    virtual int CommandsLastFrame() const = 0;

protected:
    RenderDevice() = default;
};
