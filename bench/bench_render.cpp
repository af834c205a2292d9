// Draws the same busy frame two ways in one run: through RenderDevice (one atlas, sorted, batched
// SDL_RenderGeometry) and straight with SDL (one texture per sprite, SDL_RenderCopyEx per sprite,
// a cached texture per text), both on the headless GL target, and prints how they compare.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/render/RenderDevice.h"
#include "platform/render/SpriteLibrary.h"

namespace {

constexpr int kSprites = 2000;
constexpr int kTexts = 200;
constexpr int kWidth = 1280, kHeight = 720;

// SDL_GetBasePath returns an allocated string ending in a separator, or null. On null the path
// stays relative to the working directory, and SDL_free accepts the null.
std::string AssetPath(const char* rel) {
    char* base = SDL_GetBasePath();
    std::string p = base ? std::string(base) + rel : std::string(rel);
    SDL_free(base);
    return p;
}

// A dozen small pictures: bordered squares and discs in bold colours.
SpriteLibrary MakeLibrary() {
    SpriteLibrary lib;
    const Rgba8 colors[] = {{230, 60, 60, 255},  {60, 200, 90, 255},  {60, 120, 230, 255},
                            {240, 200, 40, 255}, {200, 80, 220, 255}, {40, 210, 210, 255}};
    // Pictures 0 to 5 are squares and 6 to 11 discs, with the six colours repeating. Even ones are
    // 32 pixels wide and odd ones 16.
    for (int k = 0; k < 12; ++k) {
        Sprite s;
        s.name = "s" + std::to_string(k);
        const int n = k % 2 ? 16 : 32;
        s.image = Bitmap(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Distances are measured from the pixel's centre, so the disc is symmetric: for n
                // = 16 they run from -7.5 to 7.5.
                const float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
                const bool disc = k >= 6;
                const bool inside = disc ? dx * dx + dy * dy <= n * n / 4.0f : true;
                // The border is 2 pixels wide. For a 16-pixel disc, pixels with a squared distance
                // above 36 and up to 64 belong to it.
                const bool edge = disc ? dx * dx + dy * dy > (n / 2.0f - 2) * (n / 2.0f - 2)
                                       : (x < 2 || y < 2 || x >= n - 2 || y >= n - 2);
                if (inside) s.image.At(x, y) = edge ? Rgba8{20, 20, 30, 255} : colors[k % 6];
            }
        lib.Add(std::move(s));
    }
    return lib;
}

struct SpriteDraw {
    // An index from 0 to 11, passed unchanged to DrawSprite and also used to subscript textures
    // and srcRects in RawSdl. The order in which MakeLibrary adds pictures therefore matters.
    int sprite;
    float x, y, size, angle;
    Color color;
};
struct TextDraw {
    std::string text;
    float x, y;
    int size;
    Color color;
};

struct Scene {
    std::vector<SpriteDraw> sprites;
    std::vector<TextDraw> texts;
};

Scene MakeScene() {
    // The fixed seed repeats the scene from run to run. All values come from this one generator,
    // so adding or removing a draw changes everything after it.
    std::mt19937 rng(12345);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    Scene s;
    // Alpha stays between 0.4 and 0.9, so every sprite has to be blended with what lies under it.
    for (int i = 0; i < kSprites; ++i)
        s.sprites.push_back({int(rng() % 12), uni(0, kWidth), uni(0, kHeight), uni(16, 48), uni(0, 360),
                             Color(uni(0.5f, 1), uni(0.5f, 1), uni(0.5f, 1), uni(0.4f, 0.9f))});
    // Short labels such as "111!" for i = 3 and "13$" for i = 1, in sizes 16, 20, 24 or 28.
    for (int i = 0; i < kTexts; ++i)
        s.texts.push_back(
            {i % 3 == 0 ? std::to_string(i * 37 % 1000) + "!" : std::to_string(i * 13 % 500) + "$",
             uni(0, kWidth - 80), uni(0, kHeight - 30), 16 + int(rng() % 4) * 4,
             Color(1, uni(0.3f, 1), uni(0.3f, 1), 1)});
    return s;
}

const Scene& TheScene() {
    // Built on the first call and then shared, so all benchmarks draw exactly the same data.
    // Callers fetch it before their timed loop.
    static const Scene s = MakeScene();
    return s;
}

void BM_Layer(benchmark::State& state) {
    RenderDeviceOptions o;
    o.headless = true;
    o.fontPath = AssetPath("assets/fonts/display.ttf");
    std::string error;
    // Opens the font only to see that it exists, so a missing file is reported with a hint on how
    // to build it, before any device is created.
    if (SDL_RWops* f = SDL_RWFromFile(o.fontPath.c_str(), "rb")) {
        SDL_RWclose(f);
    } else {
        state.SkipWithError(("font missing (build the assets target): " + o.fontPath).c_str());
        return;
    }
    auto dev = RenderDevice::Create(o, error);
    if (!dev) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The library may call this function several times while it looks for an iteration count. The
    // static keeps the pictures from being drawn again each time.
    static SpriteLibrary lib = MakeLibrary();
    if (!dev->LoadSprites(lib, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const Scene& sc = TheScene();
    const int ui = dev->SortingLayerIndex("UI");
    // The timed frame includes WaitIdle, in the place where RawSdl reads back a pixel. Sprites go
    // to layer 0 and texts to the UI layer.
    for (auto _ : state) {
        dev->BeginFrame(Color(0.1f, 0.1f, 0.15f));
        dev->SetDrawOrder(0, 0);
        for (const auto& d : sc.sprites)
            dev->DrawSprite(d.sprite, {d.x, d.y}, {d.size, d.size}, d.angle, d.color);
        dev->SetDrawOrder(ui, 0);
        for (const auto& t : sc.texts) dev->DrawText(t.text, {t.x, t.y}, float(t.size), t.color);
        dev->FinishWorld();
        dev->Present();
        dev->WaitIdle();
    }
    // Read after the loop, so it describes the last frame drawn.
    state.counters["draw_calls"] = dev->DrawCallsLastFrame();
    state.SetLabel(dev->RendererName());
}

// The same frame with plain SDL calls, written as a direct SDL game would. With `atlas` the
// sprites are cut from one shared texture (SDL can then batch them), else each has its own.
void RawSdl(benchmark::State& state, bool atlas) {
    // The driver hint has to be set before the video subsystem starts. Batching is requested
    // explicitly because SDL turns it off by default when a particular render driver is asked for,
    // as happens below.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    TTF_Init();
    SDL_Window* win = nullptr;
    SDL_Renderer* ren = nullptr;
    // Tries desktop GL first and then GLES2. The window is created once and kept for the second
    // attempt, and without a window no renderer is tried.
    for (const char* drv : {"opengl", "opengles2"}) {
        if (!win) win = SDL_CreateWindow("raw", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, drv);
        ren = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (ren) break;
    }
    TTF_Font* font = TTF_OpenFont(AssetPath("assets/fonts/display.ttf").c_str(), 16);
    if (!ren || !font) {
        state.SkipWithError("no GL renderer or no font");
        return;
    }
    static SpriteLibrary lib = MakeLibrary();
    std::vector<SDL_Texture*> textures;
    std::vector<SDL_Rect> srcRects;
    if (atlas) {
        // A strip of all pictures side by side, with a pixel between them.
        int w = 0, h = 0;
        // w is the left edge of the next picture: the first three start at 0, 33 and 50. All
        // twelve end up in a texture 300 by 32.
        for (int i = 0; i < lib.Count(); ++i) {
            srcRects.push_back({w, 0, lib.Get(i).image.width, lib.Get(i).image.height});
            w += lib.Get(i).image.width + 1;
            h = std::max(h, lib.Get(i).image.height);
        }
        SDL_Texture* t = SDL_CreateTexture(ren, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        // The pitch is four bytes per pixel times the picture's width, since each picture is
        // stored separately and not as part of the strip.
        for (int i = 0; i < lib.Count(); ++i)
            SDL_UpdateTexture(t, &srcRects[size_t(i)], lib.Get(i).image.pixels.data(),
                              lib.Get(i).image.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        // Repeats the one pointer for every sprite, so the draw loop is the same in both modes.
        // Cleanup must then destroy it only once.
        textures.assign(size_t(lib.Count()), t);
    } else {
        for (int i = 0; i < lib.Count(); ++i) {
            const Bitmap& img = lib.Get(i).image;
            SDL_Texture* t = SDL_CreateTexture(ren, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                               img.width, img.height);
            SDL_UpdateTexture(t, nullptr, img.pixels.data(), img.width * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
            textures.push_back(t);
            srcRects.push_back({0, 0, img.width, img.height});
        }
    }
    // Colour is not part of the key: texts are rendered in white and tinted when drawn, so one
    // texture serves any colour.
    std::map<std::pair<std::string, int>, SDL_Texture*> textCache;
    auto textTexture = [&](const std::string& s, int size) {
        auto key = std::make_pair(s, size);
        auto it = textCache.find(key);
        if (it != textCache.end()) return it->second;
        // The font is shared by all sizes, so its size is set before rendering, and only on a
        // cache miss.
        TTF_SetFontSize(font, size);
        SDL_Surface* surf = TTF_RenderUTF8_Blended(font, s.c_str(), {255, 255, 255, 255});
        SDL_Texture* t = SDL_CreateTextureFromSurface(ren, surf);
        SDL_FreeSurface(surf);
        return textCache[key] = t;
    };
    const Scene& sc = TheScene();
    // Rounds to the nearest byte: 0.5 becomes 128 and 1 becomes 255. Inputs must lie between 0 and
    // 1.
    auto byte = [](float v) { return Uint8(v * 255.0f + 0.5f); };
    for (auto _ : state) {
        // The same background as in BM_Layer, 0.1, 0.1, 0.15, scaled to bytes and cut to whole
        // numbers.
        SDL_SetRenderDrawColor(ren, 25, 25, 38, 255);
        SDL_RenderClear(ren);
        for (const auto& d : sc.sprites) {
            SDL_Texture* t = textures[size_t(d.sprite)];
            // Colour and alpha are state of the texture, not of the copy. Sprites share textures,
            // so both must be set before each draw or the previous sprite's tint would carry over.
            SDL_SetTextureColorMod(t, byte(d.color.r), byte(d.color.g), byte(d.color.b));
            SDL_SetTextureAlphaMod(t, byte(d.color.a));
            // The scene stores sprite centres, while SDL wants the top left corner.
            SDL_FRect dst{d.x - d.size / 2, d.y - d.size / 2, d.size, d.size};
            // SDL turns clockwise for positive angles, so the sign is flipped. The null centre
            // means turning about the middle of dst.
            SDL_RenderCopyExF(ren, t, &srcRects[size_t(d.sprite)], &dst, -d.angle, nullptr, SDL_FLIP_NONE);
        }
        for (const auto& tx : sc.texts) {
            SDL_Texture* t = textTexture(tx.text, tx.size);
            int w = 0, h = 0;
            // Texts are drawn at their rendered size, with x and y as the top left corner.
            SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
            SDL_SetTextureColorMod(t, byte(tx.color.r), byte(tx.color.g), byte(tx.color.b));
            SDL_FRect dst{tx.x, tx.y, float(w), float(h)};
            SDL_RenderCopyF(ren, t, nullptr, &dst);
        }
        // Sends the queued draws. Reading one pixel back then waits until the GPU has drawn them,
        // so their cost falls inside this iteration.
        SDL_RenderFlush(ren);
        Uint32 px = 0;
        SDL_Rect r{0, 0, 1, 1};
        SDL_RenderReadPixels(ren, &r, SDL_PIXELFORMAT_RGBA32, &px, 4);
    }
    // Textures belong to the renderer and are destroyed before it. Destroying the renderer first
    // would already free them and leave these pointers dangling.
    for (auto& [k, t] : textCache) SDL_DestroyTexture(t);
    if (atlas)
        SDL_DestroyTexture(textures.front());
    else
        for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(ren);
    SDL_DestroyWindow(win);
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void BM_RawSdl(benchmark::State& state) {
    RawSdl(state, false);
}
void BM_RawSdlAtlas(benchmark::State& state) {
    RawSdl(state, true);
}

// Wall-clock time is used because waiting for the GPU hardly shows up as CPU time. The minimum
// time and the clock choice both become part of the benchmark's name, which main looks up.
BENCHMARK(BM_RawSdl)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_RawSdlAtlas)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Layer)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// Remembers the time per frame of each benchmark for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keyed by the full name with its suffixes. A later run of the same name replaces the earlier
    // value.
    std::map<std::string, double> msPerFrame;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Failed runs are left out, so main sees them as absent. The accumulated time is in
        // seconds over all iterations: 2.4 s over 300 iterations gives 8 ms.
        for (const auto& r : runs)
            if (!r.error_occurred && r.iterations > 0)
                msPerFrame[r.benchmark_name()] = r.real_accumulated_time * 1000.0 / double(r.iterations);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // These strings must match the registrations exactly. Changing MinTime or UseRealTime above
    // means changing them here too.
    const auto layer = reporter.msPerFrame.find("BM_Layer/min_time:2.000/real_time");
    const auto rawOwn = reporter.msPerFrame.find("BM_RawSdl/min_time:2.000/real_time");
    const auto raw = reporter.msPerFrame.find("BM_RawSdlAtlas/min_time:2.000/real_time");
    if (layer == reporter.msPerFrame.end() || raw == reporter.msPerFrame.end() ||
        rawOwn == reporter.msPerFrame.end()) {
        // Lists the names that were measured, which shows whether a benchmark was skipped or
        // merely has a different suffix.
        for (auto& [k, v] : reporter.msPerFrame) std::printf("measured %s\n", k.c_str());
        std::printf("a benchmark did not run; no ratios\n");
        return 1;
    }
    // The ratio is taken against the faster of the two direct ways (a shared texture).
    std::printf(
        "frame through the layer: %.2f ms; raw SDL, shared texture: %.2f ms; raw SDL, a texture per "
        "sprite: %.2f ms\n",
        layer->second, raw->second, rawOwn->second);
    std::printf("ratio against raw SDL with a texture per sprite: %.3f\n", layer->second / rawOwn->second);
    std::printf("RATIO layer_vs_raw_sdl %.3f\n", layer->second / raw->second);
    // Below 1 means a layer frame fits in 33.3 ms; 10 ms would print 0.300.
    std::printf("RATIO frame_vs_budget %.3f\n", layer->second / 33.3);
    return 0;
}
