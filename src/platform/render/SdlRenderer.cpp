/*
 * Runs the drawing that the SDL backends share, from start-up and the sprite atlas to the frame
 * cycle and screenshots. A backend calls StartVideo, then OpenRenderer; after that a frame goes
 * from BeginFrame through queued draws and FinishWorld to Present. Queued draws append vertices,
 * indices and commands to Impl, and Flush sorts the commands by key and submits them in as few
 * calls as their blend modes allow. With chromatic aberration on, the world is drawn into a scene
 * texture until FinishWorld copies it to the output; later draws go to the output directly.
 */
#include "platform/render/SdlRenderer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/ViewShape.h"
#include "platform/render/SdlPngWriter.h"
#include "platform/render/SdlRendererImpl.h"

using namespace render_detail;

namespace {
// Opens the window and a renderer on it, trying OpenGL, then OpenGL ES, then SDL's software renderer
// (only the last with forceSoftware). Returns the driver that worked, or "" with every failure in `failures`.
std::string OpenDriver(SdlRenderer::Impl& m, const RenderDeviceOptions& o, Uint32 flags,
                       std::string& failures) {
    const std::vector<std::string> drivers =
        o.forceSoftware ? std::vector<std::string>{"software"}
                        : std::vector<std::string>{"opengl", "opengles2", "software"};
    for (const std::string& drv : drivers) {
        const bool soft = drv == "software";
        // One window serves both OpenGL attempts. The software renderer gets a new one without the
        // OpenGL flag, since SDL cannot drop that flag from an open window.
        if (!m.window || (soft && (SDL_GetWindowFlags(m.window) & SDL_WINDOW_OPENGL))) {
            if (m.window) SDL_DestroyWindow(m.window);
            Uint32 f = soft ? (flags & ~Uint32(SDL_WINDOW_OPENGL)) : flags;
            m.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        o.width, o.height, f);
            if (!m.window) {
                // m.window is null here, so the next driver in the list tries to create a window
                // again.
                failures += drv + ": window: " + SDL_GetError() + "; ";
                continue;
            }
        }
        // With index -1 SDL picks the driver by this hint, so it has to be set before the renderer
        // is created.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, drv.c_str());
        // Target textures are needed for the scene texture that the aberration pass draws from.
        Uint32 rflags =
            SDL_RENDERER_TARGETTEXTURE | (soft ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
        m.renderer = SDL_CreateRenderer(m.window, -1, rflags);
        if (m.renderer) return drv;
        failures += drv + ": " + SDL_GetError() + "; ";
    }
    return "";
}

// SDL unloads the GL library when the last OpenGL window goes (a device's end, the software fallback).
// Unloading strands the driver's own allocations, which the leak checker then reports with no stack to
// tell them from the game's; one reference of our own keeps the library until the process ends, like
// SDL's video. Without GL (the software renderer) there is nothing to keep.
void KeepGlLoaded() {
    // A static local is initialised once, so the process takes a single extra reference however
    // many devices it opens. A failed load is not tried again.
    static const bool kept = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)kept;
}
}  // namespace

// The empty list selects the built-in layers, so the layer table is filled from the start.
SdlRenderer::SdlRenderer() : impl_(std::make_unique<Impl>()) {
    SetSortingLayers({});
}

// Releases in dependency order: textures before the renderer, which would free them itself and
// leave stale pointers, then the window. Fonts close before TTF_Quit. The checks let a device that
// failed halfway through start-up be destroyed as well.
SdlRenderer::~SdlRenderer() {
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

bool SdlRenderer::StartVideo(bool offscreen, std::string& error) {
    SF_DRIVER_ALLOCATIONS;
    Impl& m = *impl_;
    // The offscreen video driver gives an EGL surface without any display; Mesa draws into it.
    if (offscreen && SDL_WasInit(SDL_INIT_VIDEO) == 0) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // SDL counts these calls, so a second device joins the video driver already running. That is
    // why the hint above matters only before the first start.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    m.videoInit = true;
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return false;
    }
    // Set only after success, so that the destructor's TTF_Quit matches a TTF_Init that worked.
    m.ttfInit = true;
    // An explicit driver choice switches SDL's own batching off unless it is asked for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // SDL reads these hints when it creates a renderer, so they must be set before OpenRenderer.
    // Without vsync, presenting does not wait for the display's refresh.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // Needs the video subsystem running, as SDL loads GL through the current video driver.
    KeepGlLoaded();
    return true;
}

bool SdlRenderer::OpenRenderer(const RenderDeviceOptions& o, std::string& error) {
    SF_DRIVER_ALLOCATIONS;
    Impl& m = *impl_;
    fillWideScreens_ = o.fillWideScreens;
    m.fontPath = o.fontPath;
    // High DPI lets the output have more pixels than the window has units, which is why
    // WindowToView scales between the two sizes.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.headless || o.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (!o.headless) flags |= SDL_WINDOW_RESIZABLE | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    std::string failures;
    rendererName_ = OpenDriver(m, o, flags, failures);
    if (!m.renderer) {
        error =
            std::string(o.headless ? "cannot open a headless drawing target: " : "cannot open a window: ") +
            failures;
        return false;
    }
    // `failures` is filled even when a renderer opened: it then holds the errors of the drivers
    // tried before it.
    if (IsSoftware() && !o.forceSoftware)
        Warn("no OpenGL available, drawing with SDL's software renderer (slow): " + failures);
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
    // Colours add up without being weighted by alpha, and the target keeps its own alpha.
    // BeginFrame gives this mode to the scene texture, so that the three colour passes sum to a
    // picture.
    m.addColor =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    // An atlas with only the solid block, so that drawing works before LoadSprites.
    static const SpriteLibrary kEmpty;
    // LoadSprites keeps the library's address, so the empty one is static; library_ is then
    // cleared so that Sprites() reports none loaded.
    if (!LoadSprites(kEmpty, error)) return false;
    library_ = nullptr;
    MatchViewWidth();
    return true;
}

// Packs the sprites and a white block into one texture, so that sprites and solid shapes can share
// a draw call. Members change only after the new texture exists, so a failure leaves the previous
// atlas usable. Only the library's address is kept: the caller must keep it alive while this
// device may use it.
bool SdlRenderer::LoadSprites(const SpriteLibrary& library, std::string& error) {
    SF_DRIVER_ALLOCATIONS;
    Impl& m = *impl_;
    // Queued vertices hold texture coordinates into the old atlas, so they must be drawn before it
    // is replaced.
    Flush();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m.renderer, &info);
    // A renderer that reports no limit gets 8192, and a larger limit is cut to that: 0 gives 8192,
    // 16384 gives 8192, 4096 stays.
    int maxSide = info.max_texture_height > 0 ? info.max_texture_height : 8192;
    maxSide = std::min(maxSide, 8192);

    Bitmap white(4, 4);
    for (auto& p : white.pixels) p = {255, 255, 255, 255};
    std::vector<const Bitmap*> images;
    // The white block goes first, so sprite i is image i + 1 in the packer's input.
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
    SDL_Texture* tex = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         atlas.width, atlas.height);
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
    // Dropping the white block's rectangle makes the index in spriteRects equal to the sprite id
    // again.
    m.spriteRects.assign(rects.begin() + 1, rects.end());
    // The rows below the sprites become the glyph space. If the sprites use 600 rows of a 1024-row
    // atlas, 424 are left. Cached glyphs are forgotten because they were placed in the old
    // texture.
    m.glyphTop = AtlasPacker::UsedHeight(rects, kPadding);
    m.glyphSpace.Reset(0, m.glyphTop, atlas.width, atlas.height - m.glyphTop);
    m.glyphs.clear();
    library_ = &library;
    return true;
}

// --- Window -----------------------------------------------------------------------------------

Vec2 SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return {float(w), float(h)};
}

Vec2 SdlRenderer::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {float(w), float(h)};
}

// The UI's reference view takes the shape of the view on screen, when that may be wider than 16:9.
void SdlRenderer::MatchViewWidth() const {
    // Only the proportion counts: a view of 2560 x 1080 sets a width of about 2.37 times
    // kViewHeight. A view without height, which would divide by zero, leaves the width as it was.
    if (!fillWideScreens_) return;
    const RectF v = View();
    if (v.h > 0) SetViewWidth(v.w * kViewHeight / v.h);
}

// Centres the largest allowed shape in the output and leaves bars around it. Ratios are compared
// by cross-multiplying, so a zero height divides nothing. With a 16:9 reference and no wide
// filling, a 2560 x 1080 output gives a view 1920 wide at x = 320, and 800 x 800 gives one 450
// high at y = 175. Shapes between the reference and `widest` use the whole output. Rounding down
// keeps the view on whole pixels.
RectF SdlRenderer::View() const {
    Vec2 out = OutputSize();
    float w = out.x, h = out.y;
    const float widest = fillWideScreens_ ? kViewMaxWidth : kRefWidth;
    if (w * kRefHeight > h * widest)
        w = std::floor(h * widest / kRefHeight);
    else if (w * kRefHeight < h * kRefWidth)
        h = std::floor(w * kRefHeight / kRefWidth);
    return {std::floor((out.x - w) / 2), std::floor((out.y - h) / 2), w, h};
}

Vec2 SdlRenderer::WindowToView(Vec2 p) const {
    Vec2 win = WindowSize(), out = OutputSize();
    RectF v = View();
    // Converts window units to output pixels, then moves the origin to the view's corner. With a
    // 1280-wide window on a 2560-wide output, x = 100 becomes 200 less the view's left edge.
    // Points over the bars are not clamped: they come out negative or beyond the view's size. A
    // zero window size falls back to a scale of 1.
    float sx = win.x > 0 ? out.x / win.x : 1, sy = win.y > 0 ? out.y / win.y : 1;
    return {p.x * sx - v.x, p.y * sy - v.y};
}

Vec2 SdlRenderer::NormalizedWindowToView(Vec2 n) const {
    Vec2 out = OutputSize();
    RectF v = View();
    // The input is a fraction of the whole output, bars included, so 0 maps to the output's edge
    // and not to the view's.
    return {n.x * out.x - v.x, n.y * out.y - v.y};
}

// --- Sorting ----------------------------------------------------------------------------------

void SdlRenderer::SetSortingLayers(std::vector<std::string> names) {
    if (names.empty()) names = {"Background", "Default", "Numbers", "UI"};
    // BeginFrame and lookups of unknown names fall back to "Default", so it is added when the list
    // lacks it. It then takes index 0 and moves the other layers up by one.
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    if (names.size() > 255) names.resize(255);
    layers_ = std::move(names);
}

int SdlRenderer::SortingLayerIndex(std::string_view name) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == name) return int(i);
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == "Default") return int(i);
    // Reached only when the cap of 255 names cut "Default" off the end of the list.
    return 0;
}

// Applies to draws queued from now on, until it is called again or BeginFrame resets it; commands
// already queued keep their keys. Values out of range are clamped, so an order of 40000 becomes
// 32767.
void SdlRenderer::SetDrawOrder(int layerIndex, int orderInLayer) {
    layer_ = std::clamp(layerIndex, 0, 255);
    order_ = std::clamp(orderInLayer, -32768, 32767);
}

// --- Frame ------------------------------------------------------------------------------------

void SdlRenderer::ApplyViewport() {
    Impl& m = *impl_;
    // The scene texture is exactly as large as the view, so it needs no offset. Either way,
    // drawing coordinates start at the view's top left corner.
    if (postActive_) {
        SDL_RenderSetViewport(m.renderer, nullptr);
        return;
    }
    RectF v = View();
    SDL_Rect r{int(v.x), int(v.y), int(v.w), int(v.h)};
    SDL_RenderSetViewport(m.renderer, &r);
}

void SdlRenderer::BeginFrame(Color background) {
    SF_DRIVER_ALLOCATIONS;
    // The window may have changed size since the last frame, so the reference width is matched
    // again first.
    MatchViewWidth();
    Impl& m = *impl_;
    m.vertices.clear();
    m.indices.clear();
    m.commands.clear();
    // commands_ numbers the commands for their sort keys and runs on across flushes, so it
    // restarts only here. commandsFrame_ counts the commands already flushed, for the statistics.
    commands_ = 0;
    drawCalls_ = 0;
    commandsFrame_ = 0;
    layer_ = SortingLayerIndex("Default");
    order_ = 0;
    blend_ = BlendMode::Alpha;
    const RectF v = View();
    postActive_ = false;
    // An intensity this close to zero draws straight to the output and saves the extra texture and
    // its passes.
    if (aberration_ > 0.001f) {
        const int w = int(v.w), h = int(v.h);
        // The texture is reused from frame to frame and replaced when the view's size in pixels
        // changes.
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
        // Without a scene texture the frame is drawn directly, just without the effect.
        postActive_ = m.scene != nullptr;
    }
    SDL_SetRenderTarget(m.renderer, nullptr);
    // The last frame left the view's viewport set. The background rectangle below is in output
    // coordinates, so under that viewport the bars' offset would be applied twice.
    SDL_RenderSetViewport(m.renderer, nullptr);
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    // Blackens the whole output, which is what colours the bars around the view.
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

// Draws everything queued so far and empties the queue. Sorting works within one flush only:
// commands queued later land on top whatever their layer. FinishWorld relies on this to keep the
// world below what follows.
void SdlRenderer::Flush() {
    SF_DRIVER_ALLOCATIONS;
    Impl& m = *impl_;
    if (m.commands.empty()) return;
    ApplyViewport();
    const SDL_Vertex* verts = m.vertices.data();
    const int* idx = m.indices.data();
    // Commands are often queued in key order already, and this linear check then saves the sort.
    // std::sort may swap equal keys, so the keys are built with a running number.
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
    // The blend mode belongs to the atlas texture as a whole, so a change of mode ends the run.
    // Commands in the order alpha, alpha, additive, alpha take three draw calls.
    auto drawRun = [&](BlendMode blend) {
        const size_t count = m.sortedIndices.size() - runStart;
        if (count == 0) return;
        SDL_SetTextureBlendMode(m.atlas,
                                blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(m.renderer, m.atlas, verts, int(m.vertices.size()),
                           m.sortedIndices.data() + runStart, int(count));
        ++drawCalls_;
        runStart = m.sortedIndices.size();
    };
    for (const Command& c : m.commands) {
        if (c.blend != runBlend) {
            drawRun(runBlend);
            runBlend = c.blend;
        }
        // A command's indices count from its own first vertex. For a quad whose firstVertex is 4,
        // index 2 becomes 6 in the shared array.
        for (uint32_t k = 0; k < c.indexCount; ++k)
            m.sortedIndices.push_back(int(c.firstVertex) + idx[c.firstIndex + k]);
    }
    // No change of blend mode follows the last run, so it is drawn here.
    drawRun(runBlend);
    commandsFrame_ += int(m.commands.size());
    m.commands.clear();
    // Vertices must live until SDL has copied them, which RenderGeometry does at once.
    m.vertices.clear();
    m.indices.clear();
}

// Ends the world part of the frame. Without the aberration pass this is just a flush; with it, the
// scene texture is drawn to the output and later draws go on top, without fringes. A second call
// in the same frame only flushes.
void SdlRenderer::FinishWorld() {
    SF_DRIVER_ALLOCATIONS;
    Impl& m = *impl_;
    Flush();
    if (!postActive_) return;
    // Cleared before ApplyViewport, which would otherwise choose the scene texture's full viewport
    // instead of the view's rectangle.
    postActive_ = false;
    SDL_SetRenderTarget(m.renderer, nullptr);
    ApplyViewport();
    // Red, green and blue drawn separately and added up, each enlarged a little more about the centre
    // (blue not at all), so colours fringe apart towards the edges like a cheap lens.
    const RectF v = View();
    // At full intensity k is 0.008, so red is scaled by 1.016 and green by 1.008. In a view 1920
    // wide, red moves out by about 15 pixels at the left and right edges and green by about 8.
    const float k = std::clamp(aberration_, 0.0f, 1.0f) * 0.008f;
    const float scales[3] = {1 + 2 * k, 1 + k, 1};
    // Vertex colours multiply the texture, so each pass lets a single channel through.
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

void SdlRenderer::Present() {
    SF_DRIVER_ALLOCATIONS;
    // A frame whose caller skipped FinishWorld still gets its scene texture onto the output.
    if (postActive_) FinishWorld();
    Flush();
    ShowFrame();
    // The getters report the last finished frame, so the running counts are copied before they
    // restart.
    drawCallsLast_ = drawCalls_;
    commandsLast_ = commandsFrame_;
    commandsFrame_ = 0;
    drawCalls_ = 0;
}

void SdlRenderer::WaitIdle() {
    SF_DRIVER_ALLOCATIONS;
    Flush();
    // Reading one pixel back makes the driver finish every queued draw first.
    Uint32 px = 0;
    SDL_Rect r{0, 0, 1, 1};
    SDL_RenderReadPixels(impl_->renderer, &r, SDL_PIXELFORMAT_RGBA32, &px, 4);
}

// --- Reading back -----------------------------------------------------------------------------

bool SdlRenderer::ReadPixels(Bitmap& out) {
    SF_DRIVER_ALLOCATIONS;
    Impl& m = *impl_;
    Flush();
    // While the scene texture is the target, its size is the one to read, not the output's.
    SDL_Texture* target = SDL_GetRenderTarget(m.renderer);
    Vec2 size = OutputSize();
    if (target) {
        int w = 0, h = 0;
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
        size = {float(w), float(h)};
    }
    out = Bitmap(int(size.x), int(size.y));
    // The viewport is lifted so that the read covers the whole target, bars included. It is
    // restored before the result is checked, so a failure leaves it in place too.
    SDL_RenderSetViewport(m.renderer, nullptr);
    const int rc =
        SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), out.width * 4);
    ApplyViewport();
    if (rc != 0) {
        Warn(std::string("cannot read the frame back: ") + SDL_GetError());
        return false;
    }
    return true;
}

namespace {

/// An SDL stream that collects what is written to it, so the PNG's bytes can be written with every error
/// seen.
struct PngBytes {
    std::string bytes;
    // Where the next write goes. It differs from the end of `bytes` after a seek.
    size_t at = 0;
};

// The callbacks are plain functions without captures, so they reach `out` through data1. `out`
// must therefore outlive the stream.
SDL_RWops* PngBytesStream(PngBytes& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<PngBytes*>(self->hidden.unknown.data1)->bytes.size());
    };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        auto* b = static_cast<PngBytes*>(self->hidden.unknown.data1);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(b->at)
                                                    : static_cast<Sint64>(b->bytes.size());
        // Positions before the start are refused. Positions past the end are allowed, and the next
        // write fills the gap with zero bytes.
        if (base + offset < 0) return -1;
        b->at = static_cast<size_t>(base + offset);
        return base + offset;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* b = static_cast<PngBytes*>(self->hidden.unknown.data1);
        const size_t n = size * count;
        // Grows only when the write passes the end, so writing after a seek back overwrites. With
        // 10 bytes stored and `at` at 8, writing 4 leaves 12 bytes.
        if (b->bytes.size() < b->at + n) b->bytes.resize(b->at + n);
        std::memcpy(b->bytes.data() + b->at, data, n);
        b->at += n;
        // SDL expects the number of objects written, not bytes.
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        // Frees only the stream; the collected bytes stay with the caller.
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

/// Writes `bytes` to `path` and closes it; "" or what went wrong.
std::string WriteWholeFile(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return std::strerror(errno);
    // fwrite may only fill the C library's buffer, so the flush is what brings out errors such as
    // a full disk.
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    std::string error = written ? "" : std::strerror(errno);
    // The file is closed in either case, but an error from closing does not replace an earlier
    // one.
    if (std::fclose(file) != 0 && error.empty()) error = std::strerror(errno);
    return error;
}

}  // namespace

bool SdlRenderer::SavePng(const std::string& path, std::string& error) {
    Bitmap img;
    if (!ReadPixels(img)) {
        error = "cannot write the screenshot " + path + ": the frame could not be read back";
        return false;
    }
    for (auto& p : img.pixels) p.a = 255;  // the screen has no transparency
    // The surface borrows img's pixels, so `img` has to stay alive until the surface is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.pixels.data(), img.width, img.height, 32,
                                                        img.width * 4, SDL_PIXELFORMAT_RGBA32);
    PngBytes png;
    SDL_RWops* stream = s ? PngBytesStream(png) : nullptr;
    // The encoder writes to memory; the file is written here so that a full disk or a bad path is seen.
    std::string why;
    const bool written = stream && WritePng(s, stream, why);
    if (!written && why.empty()) why = SDL_GetError();
    if (s) SDL_FreeSurface(s);
    // The file is opened only after encoding has produced bytes, so a failed encode leaves an
    // existing file at `path` untouched.
    if (!written || png.bytes.empty()) {
        error = "cannot write the screenshot " + path + ": " + why;
        return false;
    }
    const std::string failure = WriteWholeFile(path, png.bytes);
    if (!failure.empty()) error = "cannot write the screenshot " + path + ": " + failure;
    return failure.empty();
}
