#pragma once
// The SDL state of an SdlRenderer, shared by the render backends' files and private to src/platform/render.
// The renderer is split by seam: SdlRenderer.cpp (start-up, view, sorting, frame, reading back),
// SdlRendererDraw.cpp (the queue of sprites and shapes), SdlRendererText.cpp (glyphs and text); the
// backends add the window (SdlRenderDevice.cpp) or nothing (HeadlessRenderDevice.cpp).
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#if defined(__SANITIZE_ADDRESS__)
#define SF_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SF_LSAN 1
#endif
#endif
#ifdef SF_LSAN
#include <sanitizer/lsan_interface.h>
// The GL driver keeps allocations of its own for the whole run (and unloads itself at exit, which
// hides where they came from); they are not ours to free, so leak checking skips them.
#define SF_DRIVER_ALLOCATIONS __lsan::ScopedDisabler driverAllocations
#else
#define SF_DRIVER_ALLOCATIONS (void)0
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/AtlasPacker.h"
#include "platform/render/SdlRenderer.h"

namespace render_detail {

inline constexpr int kAtlasWidth = 2048;
inline constexpr int kGlyphRows = 1024;  // rows of the atlas kept for glyphs rendered while running
inline constexpr int kPadding = 1;
inline constexpr int kMinTextSize = 4;
inline constexpr int kMaxTextSize = 256;
inline constexpr float kRefWidth = 1280, kRefHeight = 720;

inline Uint8 ToByte(float v) {
    return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
inline SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

struct Command {
    uint64_t key;
    uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    BlendMode blend;
};

// The sort key of a queued command: sorting layer, order in layer, then queue order.
inline uint64_t MakeKey(int layer, int order, int seq) {
    return (uint64_t(uint32_t(layer)) << 48) | (uint64_t(uint32_t(order + 32768) & 0xFFFF) << 32) |
           uint32_t(seq);
}
}  // namespace render_detail

struct SdlRenderer::Glyph {
    AtlasRect rect;   // where its pixels are in the atlas (w = 0 for blank glyphs)
    int offsetX = 0;  // from the pen position to the left of rect
    int offsetY = 0;  // from the line top to the top of rect
    int advance = 0;  // pen movement in pixels
};

struct SdlRenderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* atlas = nullptr;
    SDL_Texture* scene = nullptr;  // world target while the post effect runs
    int sceneW = 0, sceneH = 0;
    SDL_BlendMode addColor{};
    int atlasW = 0, atlasH = 0;
    std::vector<AtlasRect> spriteRects;  // by SpriteId
    AtlasRect white;
    ShelfAllocator glyphSpace;
    int glyphTop = 0;
    int glyphGeneration = 0;  // counts restarts of the glyph rows
    std::unordered_map<int, TTF_Font*> fonts;
    std::unordered_map<uint64_t, Glyph> glyphs;
    std::string fontPath;
    bool fontFailed = false;
    bool videoInit = false, ttfInit = false;

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<render_detail::Command> commands;
    std::vector<SDL_Vertex> sortedVertices;
    std::vector<int> sortedIndices;
    std::vector<size_t> orderScratch;

    TTF_Font* Font(int size) {
        auto it = fonts.find(size);
        if (it != fonts.end()) return it->second;
        if (fontFailed) return nullptr;
        TTF_Font* f = TTF_OpenFont(fontPath.c_str(), size);
        if (!f) {
            Warn("cannot open the font " + fontPath + ": " + TTF_GetError() + " (text will not be drawn)");
            fontFailed = true;
            return nullptr;
        }
        fonts[size] = f;
        return f;
    }
};
