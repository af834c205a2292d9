#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/RenderDevice.h"

/// The drawing both render backends share: SDL's renderer with the sprite atlas, the sorted queue, the
/// glyphs and the chromatic aberration pass. The window (SdlRenderDevice) and the headless target
/// (HeadlessRenderDevice) derive from it and add only what a window does; so a headless picture is the one
/// the window would show. SDL's state stays behind Impl (SdlRendererImpl.h), out of this header.
class SdlRenderer : public RenderDevice {
public:
    ~SdlRenderer() override;

    bool LoadSprites(const SpriteLibrary& library, std::string& error) final;
    const SpriteLibrary* Sprites() const final { return library_; }

    const std::string& RendererName() const final { return rendererName_; }
    Vec2 OutputSize() const final;
    Vec2 WindowSize() const final;
    RectF View() const final;
    Vec2 WindowToView(Vec2 windowPoint) const final;
    Vec2 NormalizedWindowToView(Vec2 normalized) const final;

    void SetSortingLayers(std::vector<std::string> names) final;
    const std::vector<std::string>& SortingLayers() const final { return layers_; }
    int SortingLayerIndex(std::string_view name) const final;
    void SetDrawOrder(int layerIndex, int orderInLayer) final;
    void SetBlendMode(BlendMode mode) final { blend_ = mode; }

    void SetChromaticAberration(float intensity) final { aberration_ = intensity; }
    float ChromaticAberration() const final { return aberration_; }
    void BeginFrame(Color background) final;
    void FinishWorld() final;
    void Flush() final;
    void Present() final;
    void WaitIdle() final;

    void DrawSprite(SpriteId id, Vec2 centerPx, Vec2 sizePx, float angleDeg, Color color, bool flipX = false,
                    bool flipY = false) final;
    void DrawSpriteQuad(SpriteId id, const Vec2 corners[4], Color color, bool flipX = false,
                        bool flipY = false) final;
    void DrawSpriteMesh(SpriteId id, const MeshVertex* vertices, int vertexCount, const int* indices,
                        int indexCount) final;
    void FillRect(RectF rect, Color color) final;
    void DrawRect(RectF rect, Color color, float thickness = 1) final;
    void FillCircle(Vec2 center, float radius, Color color) final;
    void DrawCircle(Vec2 center, float radius, Color color, float thickness = 1) final;
    void DrawLine(Vec2 from, Vec2 to, Color color, float thickness = 1) final;
    void DrawText(std::string_view utf8, Vec2 posPx, float pixelSize, Color color, HAlign h = HAlign::Left,
                  VAlign v = VAlign::Top) final;
    void DrawTextOutlined(std::string_view utf8, Vec2 posPx, float pixelSize, Color color, Color outlineColor,
                          float outlinePx, HAlign h = HAlign::Left, VAlign v = VAlign::Top) final;
    Vec2 MeasureText(std::string_view utf8, float pixelSize) final;

    bool ReadPixels(Bitmap& out) final;
    using RenderDevice::SavePng;
    bool SavePng(const std::string& path, std::string& error) final;

    int DrawCallsLastFrame() const final { return drawCallsLast_; }
    int CommandsLastFrame() const final { return commandsLast_; }

    struct Impl;  ///< SDL state (defined in SdlRendererImpl.h)

protected:
    SdlRenderer();
    /// Starts SDL video (on its offscreen driver, a hidden window without any display, when `offscreen`) and
    /// SDL_ttf. False with `error` set when either fails.
    bool StartVideo(bool offscreen, std::string& error);
    /// Opens the window and the renderer on it as `options` say (headless: hidden, fixed size), with the
    /// atlas holding only the solid block. False with `error` set when no renderer opens.
    bool OpenRenderer(const RenderDeviceOptions& options, std::string& error);
    /// Shows the finished frame (the window swaps it onto the screen; a headless target keeps it).
    virtual void ShowFrame() = 0;
    /// The SDL state, for the backends' own files.
    Impl& impl() const { return *impl_; }

private:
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
    bool fillWideScreens_ = false;
    std::string rendererName_;
    std::vector<std::string> layers_;
    int layer_ = 0;
    int order_ = 0;
    BlendMode blend_ = BlendMode::Alpha;
    float aberration_ = 0;
    bool postActive_ = false;
    int drawCalls_ = 0, drawCallsLast_ = 0, commandsLast_ = 0, commandsFrame_ = 0, commands_ = 0;
};
