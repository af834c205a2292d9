/*
 * Composes an icon on a small square grid, then resamples it to the asked size. Draw looks up all
 * three sprites before painting, so a missing one leaves out untouched. The tile goes down first
 * and the stamps follow in body, hat, gun order, later ones covering earlier ones. Scale runs
 * last, on the finished grid.
 */
#include "platform/render/AppIcon.h"

#include <algorithm>

#include "platform/render/SpriteLibrary.h"

namespace {

constexpr int kArt = AppIcon::kArtSize;
constexpr Rgba8 kTile{41, 173, 255, 255};
constexpr Rgba8 kTileEdge{26, 28, 44, 255};
constexpr Rgba8 kBody{255, 236, 39, 255};
constexpr Rgba8 kPlain{255, 255, 255, 255};

// Multiplies the colour channels and keeps alpha, so white changes nothing; red 128 under tint 236
// gives 128 * 236 / 255 = 118.
Rgba8 Tint(Rgba8 p, Rgba8 t) {
    return {uint8_t(p.r * t.r / 255), uint8_t(p.g * t.g / 255), uint8_t(p.b * t.b / 255), p.a};
}

void Stamp(Bitmap& canvas, const Bitmap& art, int x0, int y0, Rgba8 tint) {
    for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) {
            const int cx = x0 + x, cy = y0 + y;
            // Pixels under half opacity are skipped; the rest replace the canvas pixel without
            // blending.
            if (cx < 0 || cy < 0 || cx >= canvas.width || cy >= canvas.height || art.At(x, y).a < 128)
                continue;
            canvas.At(cx, cy) = Tint(art.At(x, y), tint);
        }
    }
}

// A rounded tile with a darker one-pixel rim.
void Tile(Bitmap& canvas) {
    for (int y = 0; y < kArt; ++y) {
        for (int x = 0; x < kArt; ++x) {
            const int dx = std::min(x, kArt - 1 - x), dy = std::min(y, kArt - 1 - y);
            // Drops three pixels per corner: at the top left (0,0), (1,0) and (0,1).
            if (dx + dy < 2) continue;  // cut corners
            // The dx + dy == 2 case carries the rim across the cut, through (1,1).
            const bool rim = dx == 0 || dy == 0 || dx + dy == 2;
            canvas.At(x, y) = rim ? kTileEdge : kTile;
        }
    }
}

const Bitmap* Art(const SpriteLibrary& lib, const char* name) {
    const SpriteId id = lib.Find(name);
    return lib.Valid(id) ? &lib.Get(id).image : nullptr;
}

// Samples the art grid 4 x 4 times per output pixel, so small sizes stay clean and big ones stay sharp.
Bitmap Scale(const Bitmap& art, int size) {
    Bitmap out(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    // At size 16, output column 0 reads art columns 0, 0, 0 and 1.
                    const int ax = (x * 4 + sx) * kArt / (size * 4), ay = (y * 4 + sy) * kArt / (size * 4);
                    const Rgba8 p = art.At(ax, ay);
                    // Weighting by alpha keeps transparent pixels from tinting the edges; dividing
                    // by the alpha sum undoes the weight.
                    r += p.r * p.a, g += p.g * p.a, b += p.b * p.a, a += p.a;
                }
            }
            if (a > 0) out.At(x, y) = {uint8_t(r / a), uint8_t(g / a), uint8_t(b / a), uint8_t(a / 16)};
        }
    }
    return out;
}

}  // namespace

bool AppIcon::Draw(const SpriteLibrary& sprites, int size, Bitmap& out, std::string& error) {
    const Bitmap* body = Art(sprites, "player_body");
    const Bitmap* hat = Art(sprites, "hat_crown");
    const Bitmap* gun = Art(sprites, "weapon_revolver");
    if (!body || !hat || !gun || size <= 0) {
        error = "player_body, hat_crown or weapon_revolver is missing";
        return false;
    }
    Bitmap art(kArt, kArt);
    Tile(art);
    Stamp(art, *body, 4, 8, kBody);
    Stamp(art, *hat, 4, 2, kPlain);
    Stamp(art, *gun, 12, 15, kPlain);
    out = Scale(art, size);
    return true;
}
