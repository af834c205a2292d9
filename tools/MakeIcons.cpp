// Builds the desktop icons from the game's own pixel art: the player's body in yellow under the crown,
// holding the revolver, on a dark rounded tile. Written as hicolor PNGs at the usual sizes.
//
//   squarefall_icons ASSETS_DIR OUT_DIR   ->  OUT_DIR/NxN/apps/squarefall.png
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/render/Bitmap.h"
#include "platform/render/SpriteLibrary.h"

namespace {

constexpr int kArt = 24;  // the icon's own pixel grid
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
constexpr Rgba8 kTile{41, 173, 255, 255};
constexpr Rgba8 kTileEdge{26, 28, 44, 255};
constexpr Rgba8 kBody{255, 236, 39, 255};

// Multiplies channel by channel and keeps the alpha: white art takes the tint's colour, black
// stays black, and a white tint changes nothing.
Rgba8 Tint(Rgba8 p, Rgba8 t) {
    return {uint8_t(p.r * t.r / 255), uint8_t(p.g * t.g / 255), uint8_t(p.b * t.b / 255), p.a};
}

// Overwrites rather than blends: art pixels with alpha below 128 are skipped, the others replace
// the canvas pixel. Art reaching past the canvas is clipped.
void Stamp(Bitmap& canvas, const Bitmap& art, int x0, int y0, Rgba8 tint) {
    for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) {
            const int cx = x0 + x, cy = y0 + y;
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
            // Distances to the nearest vertical and horizontal edge, so one test serves all four
            // corners.
            const int dx = std::min(x, kArt - 1 - x), dy = std::min(y, kArt - 1 - y);
            if (dx + dy < 2) continue;  // cut corners
            // The sum of 2 carries the rim around the cut: (0,0), (1,0) and (0,1) are skipped, and
            // (1,1) is rim although it touches no edge.
            const bool rim = dx == 0 || dy == 0 || dx + dy == 2;
            canvas.At(x, y) = rim ? kTileEdge : kTile;
        }
    }
}

// The result points into the library, so lib must outlive it; null means the sprite was not found.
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
                    // At size 16, x = 1 and sx = 2 give 6 * 24 / 64 = 2. The last sample, 63 * 24
                    // / 64, gives 23, so the index stays inside the grid.
                    const int ax = (x * 4 + sx) * kArt / (size * 4), ay = (y * 4 + sy) * kArt / (size * 4);
                    const Rgba8 p = art.At(ax, ay);
                    // Colours are weighted by alpha, so transparent samples do not darken the
                    // edges.
                    r += p.r * p.a, g += p.g * p.a, b += p.b * p.a, a += p.a;
                }
            }
            // Dividing by a undoes the weighting, and a / 16 averages the alpha: 8 opaque samples
            // of 16 give alpha 127 at full colour. The test avoids dividing by zero.
            if (a > 0) out.At(x, y) = {uint8_t(r / a), uint8_t(g / a), uint8_t(b / a), uint8_t(a / 16)};
        }
    }
    return out;
}

bool Save(const Bitmap& img, const std::string& path) {
    // The surface borrows the bitmap's pixels, so img must live until the save is done, and
    // freeing the surface leaves them alone.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(img.pixels.data()), img.width, img.height, 32,
                                           img.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return rc == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ASSETS_DIR OUT_DIR\n", argv[0]);
        return 2;
    }
    SpriteLibrary lib;
    lib.LoadDirectory(std::string(argv[1]) + "/sprites");
    const Bitmap* body = Art(lib, "player_body");
    const Bitmap* hat = Art(lib, "hat_crown");
    const Bitmap* gun = Art(lib, "weapon_revolver");
    if (!body || !hat || !gun) {
        std::fprintf(stderr, "%s/sprites: player_body, hat_crown or weapon_revolver is missing\n", argv[1]);
        return 1;
    }
    Bitmap art(kArt, kArt);
    Tile(art);
    // Later stamps cover earlier ones, so the gun must come last to lie over the body.
    Stamp(art, *body, 4, 8, kBody);
    Stamp(art, *hat, 4, 2, Rgba8{255, 255, 255, 255});
    Stamp(art, *gun, 12, 15, Rgba8{255, 255, 255, 255});
    for (int size : kSizes) {
        const std::string dir =
            std::string(argv[2]) + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::error_code ec;
        // An error here is not checked; if the directory is unusable, the save below fails and
        // ends the run, keeping the sizes already written.
        std::filesystem::create_directories(dir, ec);
        const std::string file = dir + "/squarefall.png";
        if (!Save(Scale(art, size), file)) {
            std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), IMG_GetError());
            return 1;
        }
    }
    return 0;
}
