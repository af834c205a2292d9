#include "platform/render/SpriteRim.h"

#include <algorithm>

namespace {
// The strongest opacity in the 3 x 3 pixels around (x, y) of `src`, outside pixels counting as clear.
uint8_t Neighbourhood(const Bitmap& src, int x, int y) {
    uint8_t a = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int sx = x + dx, sy = y + dy;
            if (sx < 0 || sy < 0 || sx >= src.width || sy >= src.height) continue;
            a = std::max(a, src.At(sx, sy).a);
        }
    }
    return a;
}
}  // namespace

Sprite SpriteRim::Of(const Sprite& sprite) {
    const Bitmap& src = sprite.image;
    Sprite rim;
    rim.name = NameOf(sprite.name);
    rim.file = sprite.file;
    rim.pixelsPerUnit = sprite.pixelsPerUnit;
    rim.image = Bitmap(src.width + 2, src.height + 2);
    for (int y = 0; y < rim.image.height; ++y) {
        for (int x = 0; x < rim.image.width; ++x) {
            const uint8_t a = Neighbourhood(src, x - 1, y - 1);
            // Half-clear edges of soft shapes still make a full rim, so the outline stays one solid band.
            rim.image.At(x, y) = Rgba8{255, 255, 255, a >= 96 ? uint8_t(255) : a};
        }
    }
    const float w = float(src.width), h = float(src.height);
    rim.pivot = {(sprite.pivot.x * w + 1) / (w + 2), (sprite.pivot.y * h + 1) / (h + 2)};
    return rim;
}

void SpriteRim::AddAll(SpriteLibrary& library) {
    const int count = library.Count();
    for (SpriteId id = 0; id < count; ++id) {
        const Sprite& s = library.Get(id);
        if (s.image.Empty() || s.image.width > kMaxSide || s.image.height > kMaxSide) continue;
        library.Add(Of(s));
    }
}
