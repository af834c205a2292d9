// Writes the desktop icons, drawn from the game's own pixel art (AppIcon, which also gives the window its
// icon), as hicolor PNGs at the usual sizes.
//
//   squarefall_icons ASSETS_DIR OUT_DIR   ->  OUT_DIR/NxN/apps/squarefall.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/render/AppIcon.h"
#include "platform/render/SpriteLibrary.h"

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

bool Save(const Bitmap& img, const std::string& path) {
    // The surface borrows the bitmap's pixels without copying them, so `img` must outlive it. The
    // const_cast is needed because SDL takes a mutable pointer, though saving only reads. Each row
    // is width * 4 bytes, with no padding.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(img.pixels.data()), img.width, img.height, 32,
                                           img.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const int rc = IMG_SavePNG(s, path.c_str());
    // Frees the surface alone; the pixels still belong to the bitmap.
    SDL_FreeSurface(s);
    return rc == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ASSETS_DIR OUT_DIR\n", argv[0]);
        // Exit code 2 marks wrong usage, and 1 a failure to draw or write.
        return 2;
    }
    SpriteLibrary lib;
    lib.LoadDirectory(std::string(argv[1]) + "/sprites");
    // The sprites are loaded once for all sizes. The first failure ends the run, and icons already
    // written stay on disk.
    for (int size : kSizes) {
        Bitmap icon;
        std::string error;
        if (!AppIcon::Draw(lib, size, icon, error)) {
            std::fprintf(stderr, "%s/sprites: %s\n", argv[1], error.c_str());
            return 1;
        }
        const std::string dir =
            std::string(argv[2]) + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::error_code ec;
        // The error code overload does not throw on a failed creation; a missing directory then
        // shows up when Save cannot write the file.
        std::filesystem::create_directories(dir, ec);
        const std::string file = dir + "/squarefall.png";
        if (!Save(icon, file)) {
            std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), IMG_GetError());
            return 1;
        }
    }
    return 0;
}
