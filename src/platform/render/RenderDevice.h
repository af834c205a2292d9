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

/// The one place that draws with SDL. Everything else hands it sprites, rectangles, circles and
/// text in view pixels, and it batches them through one texture atlas.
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
    /// Opens a window or a headless target; nullptr with `error` set when that is impossible.
    static std::unique_ptr<RenderDevice> Create(const RenderDeviceOptions& options, std::string& error);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // --- Resources ---------------------------------------------------------------------------
    /// Packs every sprite of the library into the atlas texture; the library must outlive the
    /// device. False with `error` set when they do not fit. Replaces sprites loaded before.
    bool LoadSprites(const SpriteLibrary& library, std::string& error);
    /// The library given to LoadSprites, or nullptr.
    const SpriteLibrary* Sprites() const { return library_; }

    // --- Window and output -------------------------------------------------------------------
    /// True for an offscreen target.
    bool IsHeadless() const { return headless_; }
    /// SDL's name of the renderer in use: "opengl", "opengles2" or "software".
    const std::string& RendererName() const { return rendererName_; }
    /// True when drawing falls back to SDL's software renderer.
    bool IsSoftware() const { return rendererName_ == "software"; }
    /// The window size asked for, when it did not fit the display and a smaller one was opened instead.
    /// Zero when it fitted (and for an offscreen target).
    Vec2 RefusedWindowSize() const { return refusedSize_; }
    /// Fits a window size into a display of `displayWidth` x `displayHeight` (at least 320 x 180 either
    /// way; a display of unknown size counts as 16384 square): true when `width` or `height` changed.
    static bool FitToDisplay(int& width, int& height, int displayWidth, int displayHeight);
    /// Size of the whole output in pixels (the drawable, larger than WindowSize on high-DPI screens).
    Vec2 OutputSize() const;
    /// Size of the window in window coordinates (the units of mouse events).
    Vec2 WindowSize() const;
    /// The letterboxed view inside the output, in output pixels: 16:9, or up to the output's shape when
    /// the device fills wide screens.
    RectF View() const;
    /// View height over the reference height of 720 pixels (UI scale).
    float UiScale() const { return View().h / 720.0f; }
    /// Converts a point in window coordinates (mouse) to view pixels.
    Vec2 WindowToView(Vec2 windowPoint) const;
    /// Converts a point given as 0..1 of the window (touch fingers) to view pixels.
    Vec2 NormalizedWindowToView(Vec2 normalized) const;
    /// SDL's id of the window (to match window events); 0 when headless.
    uint32_t WindowId() const;
    /// True while the window is minimised (nothing needs drawing then).
    bool IsMinimized() const;
    /// True while the window has input focus (always true headless).
    bool HasFocus() const;
    /// Switches desktop fullscreen on or off.
    void SetFullscreen(bool on);
    /// True in fullscreen.
    bool IsFullscreen() const;
    /// Switches between fullscreen and windowed.
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    /// Maps a window opened hidden; nothing for a headless target.
    void Show();
    /// Sets the window's own icon (the taskbar's and the title bar's) from `image`.
    void SetIcon(const Bitmap& image);
    /// Resizes the window (window coordinates); ignored headless and in fullscreen.
    void SetWindowSize(int w, int h);

    // --- Sorting -----------------------------------------------------------------------------
    /// Sets the sorting layer names, back to front. "Default" is added first if missing.
    void SetSortingLayers(std::vector<std::string> names);
    /// The sorting layer names, back to front.
    const std::vector<std::string>& SortingLayers() const { return layers_; }
    /// The index of a sorting layer by name; unknown names give the "Default" layer's index.
    int SortingLayerIndex(std::string_view name) const;
    /// Sets the sorting layer index and order in layer of the draws that follow.
    void SetDrawOrder(int layerIndex, int orderInLayer);
    /// Sets how the draws that follow blend (alpha by default; BeginFrame resets it).
    void SetBlendMode(BlendMode mode) { blend_ = mode; }

    // --- Frame -------------------------------------------------------------------------------
    /// Intensity 0..1 of the chromatic aberration applied to the world draws of the next frames.
    void SetChromaticAberration(float intensity) { aberration_ = intensity; }
    /// The chromatic aberration intensity in use.
    float ChromaticAberration() const { return aberration_; }
    /// Starts a frame: black bars outside the view, the view filled with `background`.
    void BeginFrame(Color background);
    /// Draws the queued world draws and applies the post effect; later draws land on top unaffected.
    void FinishWorld();
    /// Draws every queued command now, in sorted order.
    void Flush();
    /// Flushes and shows the frame (headless: just flushes).
    void Present();
    /// Waits until everything submitted so far has really been drawn (for timing; costs a stall).
    void WaitIdle();

    // --- Drawing (view pixels) ---------------------------------------------------------------
    /// Queues a sprite centred at `centerPx`, `sizePx` wide and high, turned by `angleDeg`
    /// about its centre, tinted by `color` (alpha is opacity). kNoSprite draws a solid quad.
    void DrawSprite(SpriteId id, Vec2 centerPx, Vec2 sizePx, float angleDeg, Color color, bool flipX = false,
                    bool flipY = false);
    /// Queues a sprite on any four corners (top-left, top-right, bottom-right, bottom-left of the
    /// picture, in view pixels): turned, scaled, sheared or mirrored by the caller's transform.
    void DrawSpriteQuad(SpriteId id, const Vec2 corners[4], Color color, bool flipX = false,
                        bool flipY = false);
    /// Queues a textured triangle mesh of one sprite (kNoSprite: solid); indices refer to `vertices`.
    void DrawSpriteMesh(SpriteId id, const MeshVertex* vertices, int vertexCount, const int* indices,
                        int indexCount);
    /// Queues a filled rectangle.
    void FillRect(RectF rect, Color color);
    /// Queues a rectangle outline `thickness` pixels wide, inside the rectangle.
    void DrawRect(RectF rect, Color color, float thickness = 1);
    /// Queues a filled circle.
    void FillCircle(Vec2 center, float radius, Color color);
    /// Queues a circle outline `thickness` pixels wide, inside the radius.
    void DrawCircle(Vec2 center, float radius, Color color, float thickness = 1);
    /// Queues a line `thickness` pixels wide.
    void DrawLine(Vec2 from, Vec2 to, Color color, float thickness = 1);
    /// Queues UTF-8 text ('\n' breaks lines) with its em height `pixelSize`, placed at `posPx` by
    /// the alignment (Center/Middle: centred on the point).
    void DrawText(std::string_view utf8, Vec2 posPx, float pixelSize, Color color, HAlign h = HAlign::Left,
                  VAlign v = VAlign::Top);
    /// DrawText over an outline `outlinePx` pixels wide in `outlineColor` (its opacity times the text's),
    /// so text reads on any floor; an outline below half a pixel draws the plain text.
    void DrawTextOutlined(std::string_view utf8, Vec2 posPx, float pixelSize, Color color, Color outlineColor,
                          float outlinePx, HAlign h = HAlign::Left, VAlign v = VAlign::Top);
    /// Width and height in pixels that DrawText would cover.
    Vec2 MeasureText(std::string_view utf8, float pixelSize);

    // --- Reading back ------------------------------------------------------------------------
    /// Flushes and reads the whole output as drawn so far this frame. False on failure.
    bool ReadPixels(Bitmap& out);
    /// Flushes and writes the output as drawn so far this frame to a PNG file. False on failure, with a
    /// warning.
    bool SavePng(const std::string& path);
    /// As SavePng, but on failure `error` says what went wrong (naming the file) and nothing is warned.
    bool SavePng(const std::string& path, std::string& error);

    // --- Statistics --------------------------------------------------------------------------
    /// SDL geometry calls made in the last presented frame.
    int DrawCallsLastFrame() const { return drawCallsLast_; }
    /// Commands drawn in the last presented frame.
    int CommandsLastFrame() const { return commandsLast_; }

    struct Impl;  ///< SDL state (defined in RenderDevice.cpp)

private:
    RenderDevice();
    struct Glyph;
    const Glyph* FindGlyph(int size, uint32_t codepoint);
    void Queue(SpriteId id, const MeshVertex* v, int n, const int* idx, int ni);
    void QueueQuad(float u0, float v0, float u1, float v1, const Vec2 corners[4], Color color);
    void SolidUV(float& u, float& v) const;
    void LayoutText(std::string_view utf8, int size, Vec2 origin, Color color, bool emit, Vec2* measured);
    void ApplyViewport();
    void MatchViewWidth() const;

    std::unique_ptr<Impl> impl_;
    const SpriteLibrary* library_ = nullptr;
    bool headless_ = false;
    bool fillWideScreens_ = false;
    std::string rendererName_;
    Vec2 refusedSize_;
    std::vector<std::string> layers_;
    int layer_ = 0;
    int order_ = 0;
    BlendMode blend_ = BlendMode::Alpha;
    float aberration_ = 0;
    bool postActive_ = false;
    int drawCalls_ = 0, drawCallsLast_ = 0, commandsLast_ = 0, commandsFrame_ = 0, commands_ = 0;
};
