#include "platform/render/RenderDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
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
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/render/AtlasPacker.h"

namespace {

constexpr int kAtlasWidth = 2048;
constexpr int kGlyphRows = 1024;  // rows of the atlas kept for glyphs rendered while running
constexpr int kPadding = 1;
constexpr int kMinTextSize = 4;
constexpr int kMaxTextSize = 256;
constexpr float kRefWidth = 1280, kRefHeight = 720;

Uint8 ToByte(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Decodes one UTF-8 sequence; malformed bytes come out as U+FFFD and are skipped one at a time.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra == 0) {
        ++i;
        return c;
    }
    if (extra < 0 || i + size_t(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

struct Command {
    uint64_t key;
    uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    BlendMode blend;
};

}  // namespace

struct RenderDevice::Glyph {
    AtlasRect rect;       // where its pixels are in the atlas (w = 0 for blank glyphs)
    int offsetX = 0;      // from the pen position to the left of rect
    int offsetY = 0;      // from the line top to the top of rect
    int advance = 0;      // pen movement in pixels
};

struct RenderDevice::Impl {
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
    std::vector<Command> commands;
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

RenderDevice::RenderDevice() : impl_(std::make_unique<Impl>()) { SetSortingLayers({}); }

RenderDevice::~RenderDevice() {
    for (auto& [size, f] : impl_->fonts) TTF_CloseFont(f);
    if (impl_->scene) SDL_DestroyTexture(impl_->scene);
    if (impl_->atlas) SDL_DestroyTexture(impl_->atlas);
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->ttfInit) TTF_Quit();
    // SDL video stays initialised until the process ends: shutting it down unloads the GL driver,
    // which strands the driver's own allocations (leak checkers then report them) and makes a
    // second device in the same run pay the driver start-up again.
}

std::unique_ptr<RenderDevice> RenderDevice::Create(const RenderDeviceOptions& o, std::string& error) {
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    Impl& m = *d->impl_;
    d->headless_ = o.headless;
    m.fontPath = o.fontPath;

    SF_DRIVER_ALLOCATIONS;
    if (o.headless) {
        // The offscreen video driver gives an EGL surface without any display; Mesa draws into it.
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    m.videoInit = true;
    if (!o.headless) {
        // Without a display SDL falls back to drivers that show nothing; a window run must say so instead.
        const char* driver = SDL_GetCurrentVideoDriver();
        const std::string name = driver ? driver : "";
        if (name.empty() || name == "offscreen" || name == "dummy" || name == "evdev") {
            error = "no display to open a window on (video driver \"" + name + "\"); run with --headless";
            return nullptr;
        }
    }
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return nullptr;
    }
    m.ttfInit = true;
    // An explicit driver choice switches SDL's own batching off unless it is asked for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.headless)
        flags |= SDL_WINDOW_HIDDEN;
    else
        flags |= SDL_WINDOW_RESIZABLE | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);

    const std::vector<std::string> drivers =
        o.forceSoftware ? std::vector<std::string>{"software"}
                        : std::vector<std::string>{"opengl", "opengles2", "software"};
    std::string failures;
    for (const std::string& drv : drivers) {
        const bool soft = drv == "software";
        if (!m.window || (soft && (SDL_GetWindowFlags(m.window) & SDL_WINDOW_OPENGL))) {
            if (m.window) SDL_DestroyWindow(m.window);
            Uint32 f = soft ? (flags & ~Uint32(SDL_WINDOW_OPENGL)) : flags;
            m.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                        o.height, f);
            if (!m.window) {
                failures += drv + ": window: " + SDL_GetError() + "; ";
                continue;
            }
        }
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, drv.c_str());
        Uint32 rflags = SDL_RENDERER_TARGETTEXTURE | (soft ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
        m.renderer = SDL_CreateRenderer(m.window, -1, rflags);
        if (m.renderer) {
            d->rendererName_ = drv;
            break;
        }
        failures += drv + ": " + SDL_GetError() + "; ";
    }
    if (!m.renderer) {
        error = std::string(o.headless ? "cannot open a headless drawing target: " : "cannot open a window: ") +
                failures;
        return nullptr;
    }
    if (d->IsSoftware() && !o.forceSoftware)
        Warn("no OpenGL available, drawing with SDL's software renderer (slow): " + failures);
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
    m.addColor = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                            SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    // An atlas with only the solid block, so that drawing works before LoadSprites.
    std::string atlasError;
    static const SpriteLibrary kEmpty;
    if (!d->LoadSprites(kEmpty, atlasError)) {
        error = atlasError;
        return nullptr;
    }
    d->library_ = nullptr;
    return d;
}

bool RenderDevice::LoadSprites(const SpriteLibrary& library, std::string& error) {
    SF_DRIVER_ALLOCATIONS;
    Impl& m = *impl_;
    Flush();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m.renderer, &info);
    int maxSide = info.max_texture_height > 0 ? info.max_texture_height : 8192;
    maxSide = std::min(maxSide, 8192);

    Bitmap white(4, 4);
    for (auto& p : white.pixels) p = {255, 255, 255, 255};
    std::vector<const Bitmap*> images;
    images.push_back(&white);
    for (int i = 0; i < library.Count(); ++i) images.push_back(&library.Get(i).image);
    Bitmap atlas;
    std::vector<AtlasRect> rects;
    const int width = std::min(kAtlasWidth, maxSide);
    if (!AtlasPacker::Pack(images, width, maxSide, kPadding, kGlyphRows, atlas, rects)) {
        error = "the sprites do not fit in one " + std::to_string(width) + " x " + std::to_string(maxSide) +
                " texture atlas";
        return false;
    }
    SDL_Texture* tex =
        SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, atlas.width, atlas.height);
    if (!tex) {
        error = std::string("cannot create the atlas texture: ") + SDL_GetError();
        return false;
    }
    SDL_UpdateTexture(tex, nullptr, atlas.pixels.data(), atlas.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);  // crisp pixel art
    if (m.atlas) SDL_DestroyTexture(m.atlas);
    m.atlas = tex;
    m.atlasW = atlas.width;
    m.atlasH = atlas.height;
    m.white = rects[0];
    m.spriteRects.assign(rects.begin() + 1, rects.end());
    m.glyphTop = AtlasPacker::UsedHeight(rects, kPadding);
    m.glyphSpace.Reset(0, m.glyphTop, atlas.width, atlas.height - m.glyphTop);
    m.glyphs.clear();
    library_ = &library;
    return true;
}

// --- Window -----------------------------------------------------------------------------------

Vec2 RenderDevice::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return {float(w), float(h)};
}

Vec2 RenderDevice::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {float(w), float(h)};
}

RectF RenderDevice::View() const {
    Vec2 out = OutputSize();
    float w = out.x, h = out.y;
    if (w * kRefHeight > h * kRefWidth)
        w = std::floor(h * kRefWidth / kRefHeight);
    else
        h = std::floor(w * kRefHeight / kRefWidth);
    return {std::floor((out.x - w) / 2), std::floor((out.y - h) / 2), w, h};
}

Vec2 RenderDevice::WindowToView(Vec2 p) const {
    Vec2 win = WindowSize(), out = OutputSize();
    RectF v = View();
    float sx = win.x > 0 ? out.x / win.x : 1, sy = win.y > 0 ? out.y / win.y : 1;
    return {p.x * sx - v.x, p.y * sy - v.y};
}

Vec2 RenderDevice::NormalizedWindowToView(Vec2 n) const {
    Vec2 out = OutputSize();
    RectF v = View();
    return {n.x * out.x - v.x, n.y * out.y - v.y};
}

uint32_t RenderDevice::WindowId() const { return headless_ ? 0 : SDL_GetWindowID(impl_->window); }

bool RenderDevice::IsMinimized() const {
    return !headless_ && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_MINIMIZED) != 0;
}

bool RenderDevice::HasFocus() const {
    return headless_ || (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void RenderDevice::SetFullscreen(bool on) {
    if (headless_) return;
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Warn(std::string("cannot switch fullscreen: ") + SDL_GetError());
}

bool RenderDevice::IsFullscreen() const {
    return !headless_ && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void RenderDevice::SetWindowSize(int w, int h) {
    if (headless_ || IsFullscreen() || w <= 0 || h <= 0) return;
    SDL_SetWindowSize(impl_->window, w, h);
}

// --- Sorting ----------------------------------------------------------------------------------

void RenderDevice::SetSortingLayers(std::vector<std::string> names) {
    if (names.empty()) names = {"Background", "Default", "Numbers", "UI"};
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    if (names.size() > 255) names.resize(255);
    layers_ = std::move(names);
}

int RenderDevice::SortingLayerIndex(std::string_view name) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == name) return int(i);
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == "Default") return int(i);
    return 0;
}

void RenderDevice::SetDrawOrder(int layerIndex, int orderInLayer) {
    layer_ = std::clamp(layerIndex, 0, 255);
    order_ = std::clamp(orderInLayer, -32768, 32767);
}

// --- Queue ------------------------------------------------------------------------------------

void RenderDevice::SolidUV(float& u, float& v) const {
    const AtlasRect& w = impl_->white;
    u = (w.x + w.w * 0.5f) / impl_->atlasW;
    v = (w.y + w.h * 0.5f) / impl_->atlasH;
}

namespace {
uint64_t MakeKey(int layer, int order, int seq) {
    return (uint64_t(uint32_t(layer)) << 48) | (uint64_t(uint32_t(order + 32768) & 0xFFFF) << 32) | uint32_t(seq);
}
}  // namespace

void RenderDevice::QueueQuad(float u0, float v0, float u1, float v1, const Vec2 c[4], Color color) {
    Impl& m = *impl_;
    const SDL_Color col = ToSdl(color);
    const uint32_t base = uint32_t(m.vertices.size());
    m.vertices.push_back({{c[0].x, c[0].y}, col, {u0, v0}});
    m.vertices.push_back({{c[1].x, c[1].y}, col, {u1, v0}});
    m.vertices.push_back({{c[2].x, c[2].y}, col, {u1, v1}});
    m.vertices.push_back({{c[3].x, c[3].y}, col, {u0, v1}});
    const uint32_t ibase = uint32_t(m.indices.size());
    for (int k : {0, 1, 2, 0, 2, 3}) m.indices.push_back(k);
    m.commands.push_back({MakeKey(layer_, order_, commands_++), base, 4, ibase, 6, blend_});
}

void RenderDevice::DrawSprite(SpriteId id, Vec2 center, Vec2 size, float angleDeg, Color color, bool flipX,
                              bool flipY) {
    const float hw = size.x * 0.5f, hh = size.y * 0.5f;
    Vec2 c[4];
    if (angleDeg == 0) {
        c[0] = {center.x - hw, center.y - hh};
        c[1] = {center.x + hw, center.y - hh};
        c[2] = {center.x + hw, center.y + hh};
        c[3] = {center.x - hw, center.y + hh};
    } else {
        // Counter-clockwise on screen with y pointing down.
        const float rad = angleDeg * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
        const float ax = hw * cs, ay = -hw * sn;  // the rotated half-width axis
        const float bx = hh * sn, by = hh * cs;   // the rotated half-height axis
        c[0] = {center.x - ax - bx, center.y - ay - by};
        c[1] = {center.x + ax - bx, center.y + ay - by};
        c[2] = {center.x + ax + bx, center.y + ay + by};
        c[3] = {center.x - ax + bx, center.y - ay + by};
    }
    DrawSpriteQuad(id, c, color, flipX, flipY);
}

void RenderDevice::DrawSpriteQuad(SpriteId id, const Vec2 corners[4], Color color, bool flipX, bool flipY) {
    Impl& m = *impl_;
    float u0, v0, u1, v1;
    if (id >= 0 && id < int(m.spriteRects.size())) {
        const AtlasRect& r = m.spriteRects[size_t(id)];
        u0 = float(r.x) / m.atlasW;
        v0 = float(r.y) / m.atlasH;
        u1 = float(r.x + r.w) / m.atlasW;
        v1 = float(r.y + r.h) / m.atlasH;
        if (flipX) std::swap(u0, u1);
        if (flipY) std::swap(v0, v1);
    } else {
        SolidUV(u0, v0);
        u1 = u0;
        v1 = v0;
    }
    QueueQuad(u0, v0, u1, v1, corners, color);
}

void RenderDevice::Queue(SpriteId id, const MeshVertex* v, int n, const int* idx, int ni) {
    Impl& m = *impl_;
    if (n <= 0 || ni <= 0) return;
    float u0, v0, us = 0, vs = 0;
    if (id >= 0 && id < int(m.spriteRects.size())) {
        const AtlasRect& r = m.spriteRects[size_t(id)];
        u0 = float(r.x) / m.atlasW;
        v0 = float(r.y) / m.atlasH;
        us = float(r.w) / m.atlasW;
        vs = float(r.h) / m.atlasH;
    } else {
        SolidUV(u0, v0);
    }
    const uint32_t base = uint32_t(m.vertices.size());
    for (int i = 0; i < n; ++i)
        m.vertices.push_back({{v[i].pos.x, v[i].pos.y}, ToSdl(v[i].color), {u0 + v[i].uv.x * us, v0 + v[i].uv.y * vs}});
    const uint32_t ibase = uint32_t(m.indices.size());
    for (int i = 0; i < ni; ++i) m.indices.push_back(std::clamp(idx[i], 0, n - 1));
    m.commands.push_back({MakeKey(layer_, order_, commands_++), base, uint32_t(n), ibase, uint32_t(ni), blend_});
}

void RenderDevice::DrawSpriteMesh(SpriteId id, const MeshVertex* v, int n, const int* idx, int ni) {
    Queue(id, v, n, idx, ni);
}

void RenderDevice::FillRect(RectF r, Color color) {
    DrawSprite(kNoSprite, {r.x + r.w / 2, r.y + r.h / 2}, {r.w, r.h}, 0, color);
}

void RenderDevice::DrawRect(RectF r, Color color, float t) {
    t = std::min({t, r.w / 2, r.h / 2});
    FillRect({r.x, r.y, r.w, t}, color);
    FillRect({r.x, r.y + r.h - t, r.w, t}, color);
    FillRect({r.x, r.y + t, t, r.h - 2 * t}, color);
    FillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, color);
}

namespace {
int CircleSegments(float radius) { return std::clamp(int(radius * 0.75f), 12, 96); }
}  // namespace

void RenderDevice::FillCircle(Vec2 c, float radius, Color color) {
    const int n = CircleSegments(radius);
    std::vector<MeshVertex> v(size_t(n) + 1);
    std::vector<int> idx;
    v[0] = {c, {}, color};
    for (int i = 0; i < n; ++i) {
        float a = 6.2831853f * i / n;
        v[size_t(i) + 1] = {{c.x + std::cos(a) * radius, c.y + std::sin(a) * radius}, {}, color};
        idx.insert(idx.end(), {0, i + 1, (i + 1) % n + 1});
    }
    Queue(kNoSprite, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

void RenderDevice::DrawCircle(Vec2 c, float radius, Color color, float thickness) {
    const int n = CircleSegments(radius);
    const float inner = std::max(0.0f, radius - thickness);
    std::vector<MeshVertex> v(size_t(n) * 2);
    std::vector<int> idx;
    for (int i = 0; i < n; ++i) {
        float a = 6.2831853f * i / n, cs = std::cos(a), sn = std::sin(a);
        v[size_t(i) * 2] = {{c.x + cs * radius, c.y + sn * radius}, {}, color};
        v[size_t(i) * 2 + 1] = {{c.x + cs * inner, c.y + sn * inner}, {}, color};
        int j = (i + 1) % n;
        idx.insert(idx.end(), {2 * i, 2 * j, 2 * i + 1, 2 * i + 1, 2 * j, 2 * j + 1});
    }
    Queue(kNoSprite, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

void RenderDevice::DrawLine(Vec2 a, Vec2 b, Color color, float thickness) {
    Vec2 d = b - a;
    float len = d.Length();
    if (len <= 0) return;
    DrawSprite(kNoSprite, (a + b) * 0.5f, {len, thickness}, -std::atan2(d.y, d.x) * kRad2Deg, color);
}

// --- Text -------------------------------------------------------------------------------------

const RenderDevice::Glyph* RenderDevice::FindGlyph(int size, uint32_t cp) {
    Impl& m = *impl_;
    const uint64_t key = (uint64_t(size) << 32) | cp;
    if (auto it = m.glyphs.find(key); it != m.glyphs.end()) return &it->second;
    TTF_Font* font = m.Font(size);
    if (!font) return nullptr;
    if (cp > 0xFFFF && !TTF_GlyphIsProvided32(font, cp)) cp = '?';
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &adv);
    g.advance = adv;
    SDL_Surface* raw = (cp == ' ' || cp == '\t') ? nullptr : TTF_RenderGlyph32_Blended(font, cp, {255, 255, 255, 255});
    if (raw) {
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        if (s) {
            // Keep only the rows and columns that have ink.
            const auto* px = static_cast<const Uint8*>(s->pixels);
            int x0 = s->w, x1 = -1, y0 = s->h, y1 = -1;
            for (int y = 0; y < s->h; ++y)
                for (int x = 0; x < s->w; ++x)
                    if (px[y * s->pitch + x * 4 + 3] != 0) {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y);
                    }
            if (x1 >= x0) {
                const int w = x1 - x0 + 1, h = y1 - y0 + 1;
                AtlasRect slot;
                if (!m.glyphSpace.Allocate(w + 2 * kPadding, h + 2 * kPadding, slot)) {
                    // The glyph rows are full: draw what uses them, then start the rows over.
                    Flush();
                    m.glyphs.clear();
                    ++m.glyphGeneration;
                    m.glyphSpace.Reset(0, m.glyphTop, m.atlasW, m.atlasH - m.glyphTop);
                    if (!m.glyphSpace.Allocate(w + 2 * kPadding, h + 2 * kPadding, slot)) {
                        SDL_FreeSurface(s);
                        return nullptr;
                    }
                }
                // Upload with a transparent border so neighbours never bleed in.
                std::vector<Rgba8> buf(size_t(w + 2 * kPadding) * (h + 2 * kPadding));
                for (int y = 0; y < h; ++y)
                    std::memcpy(&buf[size_t(y + kPadding) * (w + 2 * kPadding) + kPadding],
                                px + (y0 + y) * s->pitch + x0 * 4, size_t(w) * 4);
                SDL_Rect dst{slot.x, slot.y, slot.w, slot.h};
                SDL_UpdateTexture(m.atlas, &dst, buf.data(), slot.w * 4);
                g.rect = {slot.x + kPadding, slot.y + kPadding, w, h};
                g.offsetX = std::min(0, minx) + x0;
                g.offsetY = y0;
            }
            SDL_FreeSurface(s);
        }
    }
    return &(m.glyphs[key] = g);
}

void RenderDevice::LayoutText(std::string_view text, int size, Vec2 origin, Color color, bool emit,
                              Vec2* measured) {
    Impl& m = *impl_;
    TTF_Font* font = m.Font(size);
    if (!font) {
        if (measured) *measured = {};
        return;
    }
    const int lineSkip = TTF_FontLineSkip(font);
    const SDL_Color col = ToSdl(color);
    if (emit) {
        // Make sure every glyph is in the atlas before any vertex is written: adding one may have
        // to flush and restart the glyph rows, which would drop vertices of a half-written text.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const int gen = m.glyphGeneration;
            for (size_t i = 0; i < text.size();) FindGlyph(size, NextCodepoint(text, i));
            if (gen == m.glyphGeneration) break;
        }
    }
    float penX = origin.x, penY = origin.y, maxW = 0;
    uint32_t prev = 0;
    uint32_t base = 0, ibase = 0;
    if (emit) {
        base = uint32_t(m.vertices.size());
        ibase = uint32_t(m.indices.size());
    }
    int lines = 1;
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n') {
            maxW = std::max(maxW, penX - origin.x);
            penX = origin.x;
            penY += float(lineSkip);
            prev = 0;
            ++lines;
            continue;
        }
        if (prev) penX += float(TTF_GetFontKerningSizeGlyphs32(font, prev, cp));
        prev = cp;
        const Glyph* g = FindGlyph(size, cp);
        if (!g) continue;
        if (emit && g->rect.w > 0) {
            const float x0 = penX + float(g->offsetX), y0 = penY + float(g->offsetY);
            const float x1 = x0 + float(g->rect.w), y1 = y0 + float(g->rect.h);
            const float u0 = float(g->rect.x) / m.atlasW, v0 = float(g->rect.y) / m.atlasH;
            const float u1 = float(g->rect.x + g->rect.w) / m.atlasW, v1 = float(g->rect.y + g->rect.h) / m.atlasH;
            const uint32_t b = uint32_t(m.vertices.size()) - base;
            m.vertices.push_back({{x0, y0}, col, {u0, v0}});
            m.vertices.push_back({{x1, y0}, col, {u1, v0}});
            m.vertices.push_back({{x1, y1}, col, {u1, v1}});
            m.vertices.push_back({{x0, y1}, col, {u0, v1}});
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(int(b + k));
        }
        penX += float(g->advance);
    }
    maxW = std::max(maxW, penX - origin.x);
    if (measured) *measured = {maxW, float((lines - 1) * lineSkip + TTF_FontHeight(font))};
    if (emit) {
        const uint32_t n = uint32_t(m.vertices.size()) - base, ni = uint32_t(m.indices.size()) - ibase;
        if (ni > 0) m.commands.push_back({MakeKey(layer_, order_, commands_++), base, n, ibase, ni, blend_});
    }
}

namespace {
int TextSize(float pixelSize) { return std::clamp(int(std::lround(pixelSize)), kMinTextSize, kMaxTextSize); }
}  // namespace

Vec2 RenderDevice::MeasureText(std::string_view utf8, float pixelSize) {
    Vec2 size;
    LayoutText(utf8, TextSize(pixelSize), {}, {}, false, &size);
    return size;
}

void RenderDevice::DrawText(std::string_view utf8, Vec2 pos, float pixelSize, Color color, HAlign h, VAlign v) {
    if (utf8.empty() || pixelSize < 1) return;
    const int size = TextSize(pixelSize);
    Vec2 origin = pos;
    if (h != HAlign::Left || v != VAlign::Top) {
        Vec2 sz = MeasureText(utf8, pixelSize);
        if (h == HAlign::Center) origin.x -= sz.x / 2;
        if (h == HAlign::Right) origin.x -= sz.x;
        if (v == VAlign::Middle) origin.y -= sz.y / 2;
        if (v == VAlign::Bottom) origin.y -= sz.y;
    }
    // Whole pixels keep glyphs crisp with nearest sampling.
    origin = {std::round(origin.x), std::round(origin.y)};
    LayoutText(utf8, size, origin, color, true, nullptr);
}

// --- Frame ------------------------------------------------------------------------------------

void RenderDevice::ApplyViewport() {
    Impl& m = *impl_;
    if (postActive_) {
        SDL_RenderSetViewport(m.renderer, nullptr);
        return;
    }
    RectF v = View();
    SDL_Rect r{int(v.x), int(v.y), int(v.w), int(v.h)};
    SDL_RenderSetViewport(m.renderer, &r);
}

void RenderDevice::BeginFrame(Color background) {
    SF_DRIVER_ALLOCATIONS;
    Impl& m = *impl_;
    m.vertices.clear();
    m.indices.clear();
    m.commands.clear();
    commands_ = 0;
    drawCalls_ = 0;
    commandsFrame_ = 0;
    layer_ = SortingLayerIndex("Default");
    order_ = 0;
    blend_ = BlendMode::Alpha;
    const RectF v = View();
    postActive_ = false;
    if (aberration_ > 0.001f) {
        const int w = int(v.w), h = int(v.h);
        if (!m.scene || m.sceneW != w || m.sceneH != h) {
            if (m.scene) SDL_DestroyTexture(m.scene);
            m.scene = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
            m.sceneW = w;
            m.sceneH = h;
            if (m.scene) {
                SDL_SetTextureScaleMode(m.scene, SDL_ScaleModeLinear);
                SDL_SetTextureBlendMode(m.scene, m.addColor);
            } else {
                Warn(std::string("chromatic aberration unavailable: ") + SDL_GetError());
            }
        }
        postActive_ = m.scene != nullptr;
    }
    SDL_SetRenderTarget(m.renderer, nullptr);
    SDL_RenderSetViewport(m.renderer, nullptr);
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    SDL_RenderClear(m.renderer);
    const SDL_Color bg = ToSdl(background);
    if (postActive_) {
        SDL_SetRenderTarget(m.renderer, m.scene);
        SDL_SetRenderDrawColor(m.renderer, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(m.renderer);
    } else {
        SDL_Rect r{int(v.x), int(v.y), int(v.w), int(v.h)};
        SDL_SetRenderDrawColor(m.renderer, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(m.renderer, &r);
    }
    ApplyViewport();
}

void RenderDevice::Flush() {
    SF_DRIVER_ALLOCATIONS;
    Impl& m = *impl_;
    if (m.commands.empty()) return;
    ApplyViewport();
    const SDL_Vertex* verts = m.vertices.data();
    const int* idx = m.indices.data();
    bool sorted = std::is_sorted(m.commands.begin(), m.commands.end(),
                                 [](const Command& a, const Command& b) { return a.key < b.key; });
    if (!sorted) {
        std::sort(m.commands.begin(), m.commands.end(),
                  [](const Command& a, const Command& b) { return a.key < b.key; });
    }
    // Gather the indices in sorted order (vertices stay where they are), one run per blend mode.
    m.sortedIndices.clear();
    m.sortedIndices.reserve(m.indices.size());
    size_t runStart = 0;
    BlendMode runBlend = m.commands.front().blend;
    auto drawRun = [&](BlendMode blend) {
        const size_t count = m.sortedIndices.size() - runStart;
        if (count == 0) return;
        SDL_SetTextureBlendMode(m.atlas, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(m.renderer, m.atlas, verts, int(m.vertices.size()), m.sortedIndices.data() + runStart,
                           int(count));
        ++drawCalls_;
        runStart = m.sortedIndices.size();
    };
    for (const Command& c : m.commands) {
        if (c.blend != runBlend) {
            drawRun(runBlend);
            runBlend = c.blend;
        }
        for (uint32_t k = 0; k < c.indexCount; ++k)
            m.sortedIndices.push_back(int(c.firstVertex) + idx[c.firstIndex + k]);
    }
    drawRun(runBlend);
    commandsFrame_ += int(m.commands.size());
    m.commands.clear();
    // Vertices must live until SDL has copied them, which RenderGeometry does at once.
    m.vertices.clear();
    m.indices.clear();
}

void RenderDevice::FinishWorld() {
    SF_DRIVER_ALLOCATIONS;
    Impl& m = *impl_;
    Flush();
    if (!postActive_) return;
    postActive_ = false;
    SDL_SetRenderTarget(m.renderer, nullptr);
    ApplyViewport();
    // Red, green and blue drawn separately and added up, each enlarged a little more about the centre
    // (blue not at all), so colours fringe apart towards the edges like a cheap lens.
    const RectF v = View();
    const float k = std::clamp(aberration_, 0.0f, 1.0f) * 0.008f;
    const float scales[3] = {1 + 2 * k, 1 + k, 1};
    const SDL_Color masks[3] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (int ch = 0; ch < 3; ++ch) {
        const float hw = v.w * 0.5f * scales[ch], hh = v.h * 0.5f * scales[ch];
        const float cx = v.w * 0.5f, cy = v.h * 0.5f;
        SDL_Vertex q[4] = {{{cx - hw, cy - hh}, masks[ch], {0, 0}},
                           {{cx + hw, cy - hh}, masks[ch], {1, 0}},
                           {{cx + hw, cy + hh}, masks[ch], {1, 1}},
                           {{cx - hw, cy + hh}, masks[ch], {0, 1}}};
        if (SDL_RenderGeometry(m.renderer, m.scene, q, 4, idx, 6) != 0)
            WarnOnce("render:aberration", std::string("chromatic aberration pass failed: ") + SDL_GetError());
        ++drawCalls_;
    }
}

void RenderDevice::Present() {
    SF_DRIVER_ALLOCATIONS;
    if (postActive_) FinishWorld();
    Flush();
    if (!headless_) SDL_RenderPresent(impl_->renderer);
    drawCallsLast_ = drawCalls_;
    commandsLast_ = commandsFrame_;
    commandsFrame_ = 0;
    drawCalls_ = 0;
}

void RenderDevice::WaitIdle() {
    SF_DRIVER_ALLOCATIONS;
    Flush();
    // Reading one pixel back makes the driver finish every queued draw first.
    Uint32 px = 0;
    SDL_Rect r{0, 0, 1, 1};
    SDL_RenderReadPixels(impl_->renderer, &r, SDL_PIXELFORMAT_RGBA32, &px, 4);
}

// --- Reading back -----------------------------------------------------------------------------

bool RenderDevice::ReadPixels(Bitmap& out) {
    SF_DRIVER_ALLOCATIONS;
    Impl& m = *impl_;
    Flush();
    SDL_Texture* target = SDL_GetRenderTarget(m.renderer);
    Vec2 size = OutputSize();
    if (target) {
        int w = 0, h = 0;
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
        size = {float(w), float(h)};
    }
    out = Bitmap(int(size.x), int(size.y));
    SDL_RenderSetViewport(m.renderer, nullptr);
    const int rc = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), out.width * 4);
    ApplyViewport();
    if (rc != 0) {
        Warn(std::string("cannot read the frame back: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool RenderDevice::SavePng(const std::string& path) {
    Bitmap img;
    if (!ReadPixels(img)) return false;
    for (auto& p : img.pixels) p.a = 255;  // the screen has no transparency
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.pixels.data(), img.width, img.height, 32, img.width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Warn(std::string("cannot save ") + path + ": " + SDL_GetError());
        return false;
    }
    const int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        Warn("cannot save " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}
