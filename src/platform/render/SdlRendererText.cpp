/*
 * Turns UTF-8 text into textured quads in the renderer's queue, with glyph pictures cached by size
 * and code point in the atlas. Drawing rounds the pixel size, measures first if the alignment
 * needs it, and passes a whole-pixel origin to a layout routine that either just measures or also
 * writes vertices, indices and one command per text. When the glyph rows fill up, the queue is
 * flushed and the rows start over under a new generation number, so layout brings in its glyphs
 * before it writes anything.
 */
#include "platform/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/SdlRendererImpl.h"

using namespace render_detail;

namespace {
// Decodes one UTF-8 sequence; malformed bytes come out as U+FFFD and are skipped one at a time.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    // The high bits of the lead byte give the number of continuation bytes; -1 marks a byte that
    // cannot start a sequence, such as a stray continuation byte.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra == 0) {
        ++i;
        return c;
    }
    // A sequence cut off by the end of the text also moves on by one byte, so E2 82 at the end
    // yields two U+FFFD.
    if (extra < 0 || i + size_t(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the payload bits of the lead byte. E2 82 AC has extra = 2, so the mask is
    // 0x0F and cp goes 0x2, 0x82, 0x20AC.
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
}  // namespace

// --- Text -------------------------------------------------------------------------------------

const SdlRenderer::Glyph* SdlRenderer::FindGlyph(int size, uint32_t cp) {
    Impl& m = *impl_;
    // The key keeps the code point that was asked for, even if '?' is drawn in its place below, so
    // the substitution is also found in the cache next time.
    const uint64_t key = (uint64_t(size) << 32) | cp;
    if (auto it = m.glyphs.find(key); it != m.glyphs.end()) return &it->second;
    TTF_Font* font = m.Font(size);
    if (!font) return nullptr;
    if (cp > 0xFFFF && !TTF_GlyphIsProvided32(font, cp)) cp = '?';
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &adv);
    g.advance = adv;
    SDL_Surface* raw =
        (cp == ' ' || cp == '\t') ? nullptr : TTF_RenderGlyph32_Blended(font, cp, {255, 255, 255, 255});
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
                // The slot holds the ink plus a border on each side: 10 x 12 pixels of ink ask for
                // 12 x 14.
                if (!m.glyphSpace.Allocate(w + 2 * kPadding, h + 2 * kPadding, slot)) {
                    // The glyph rows are full: draw what uses them, then start the rows over.
                    Flush();
                    // Cached rects point into rows about to be reused, so they must go together
                    // with the reset. Glyph pointers returned earlier dangle from here on, and the
                    // new generation number tells LayoutText that this happened.
                    m.glyphs.clear();
                    ++m.glyphGeneration;
                    m.glyphSpace.Reset(0, m.glyphTop, m.atlasW, m.atlasH - m.glyphTop);
                    // A second failure means the glyph is too big even for empty rows. Nothing is
                    // cached, and layout skips the character.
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
                // A negative minx means the rendered picture starts left of the pen. With minx =
                // -2 and ink from column 0 the offset is -2; with minx = 3 and ink from column 3
                // it is 3.
                g.offsetX = std::min(0, minx) + x0;
                g.offsetY = y0;
            }
            SDL_FreeSurface(s);
        }
    }
    // Blank glyphs and ones that could not be rendered are cached too, with an empty rect, so they
    // still move the pen. The map keeps element addresses when it grows, so the pointer holds
    // until the next restart.
    return &(m.glyphs[key] = g);
}

void SdlRenderer::LayoutText(std::string_view text, int size, Vec2 origin, Color color, bool emit,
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
            // If the rows restarted during this pass, glyphs found before the restart are gone, so
            // a second pass fetches them again.
            for (size_t i = 0; i < text.size();) FindGlyph(size, NextCodepoint(text, i));
            if (gen == m.glyphGeneration) break;
        }
    }
    float penX = origin.x, penY = origin.y, maxW = 0;
    uint32_t prev = 0;
    uint32_t base = 0, ibase = 0;
    if (emit) {
        // Taken after the glyph pass, because a flush there would change the queue these positions
        // refer to.
        base = uint32_t(m.vertices.size());
        ibase = uint32_t(m.indices.size());
    }
    int lines = 1;
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n') {
            // A line's width counts when the line ends; the last line is added after the loop.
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
            const float u1 = float(g->rect.x + g->rect.w) / m.atlasW,
                        v1 = float(g->rect.y + g->rect.h) / m.atlasH;
            // Indices count from the text's own first vertex, not from the start of the shared
            // buffer; the command carries base alongside them.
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
    // The last line counts with its full font height and the ones before it with the line skip, so
    // "a\nb" is one skip plus one height. Empty text still measures one line high.
    if (measured) *measured = {maxW, float((lines - 1) * lineSkip + TTF_FontHeight(font))};
    if (emit) {
        const uint32_t n = uint32_t(m.vertices.size()) - base, ni = uint32_t(m.indices.size()) - ibase;
        if (ni > 0) m.commands.push_back({MakeKey(layer_, order_, commands_++), base, n, ibase, ni, blend_});
    }
}

namespace {
int TextSize(float pixelSize) {
    return std::clamp(int(std::lround(pixelSize)), kMinTextSize, kMaxTextSize);
}
}  // namespace

// Measuring looks up glyphs as drawing does, so it can add to the atlas and even flush the queue.
Vec2 SdlRenderer::MeasureText(std::string_view utf8, float pixelSize) {
    Vec2 size;
    LayoutText(utf8, TextSize(pixelSize), {}, {}, false, &size);
    return size;
}

void SdlRenderer::DrawText(std::string_view utf8, Vec2 pos, float pixelSize, Color color, HAlign h,
                           VAlign v) {
    if (utf8.empty() || pixelSize < 1) return;
    const int size = TextSize(pixelSize);
    Vec2 origin = pos;
    if (h != HAlign::Left || v != VAlign::Top) {
        Vec2 sz = MeasureText(utf8, pixelSize);
        // The origin is the top left corner and y grows downwards, so centring a 100 pixel wide
        // text at x = 200 starts it at 150.
        if (h == HAlign::Center) origin.x -= sz.x / 2;
        if (h == HAlign::Right) origin.x -= sz.x;
        if (v == VAlign::Middle) origin.y -= sz.y / 2;
        if (v == VAlign::Bottom) origin.y -= sz.y;
    }
    // Whole pixels keep glyphs crisp with nearest sampling.
    origin = {std::round(origin.x), std::round(origin.y)};
    LayoutText(utf8, size, origin, color, true, nullptr);
}

void SdlRenderer::DrawTextOutlined(std::string_view utf8, Vec2 pos, float pixelSize, Color color,
                                   Color outlineColor, float outlinePx, HAlign h, VAlign v) {
    if (outlinePx >= 0.5f && outlineColor.a > 0) {
        const float o = std::max(1.0f, std::round(outlinePx));
        Color edge = outlineColor;
        // The outline fades with the text: an edge alpha of 0.8 under a text alpha of 0.5 gives
        // 0.4.
        edge.a *= color.a;
        // Eight offset copies make an even band around every glyph, drawn before the fill.
        const Vec2 offsets[] = {{-o, -o}, {0, -o}, {o, -o}, {-o, 0}, {o, 0}, {-o, o}, {0, o}, {o, o}};
        for (const Vec2& d : offsets) DrawText(utf8, {pos.x + d.x, pos.y + d.y}, pixelSize, edge, h, v);
    }
    // Sorts above the outline copies because it is queued last: layer and order are equal, so the
    // sequence number in the key decides.
    DrawText(utf8, pos, pixelSize, color, h, v);
}
