#include "platform/render/SpriteRim.h"

#include <algorithm>
#include <utility>

namespace {
// The strongest opacity within `r` pixels of (x, y) of `src` (a square), outside pixels counting as clear.
uint8_t Neighbourhood(const Bitmap& src, int x, int y, int r) {
    uint8_t a = 0;
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            const int sx = x + dx, sy = y + dy;
            if (sx < 0 || sy < 0 || sx >= src.width || sy >= src.height) continue;
            a = std::max(a, src.At(sx, sy).a);
        }
    }
    return a;
}
}  // namespace

Sprite SpriteRim::Of(const Sprite& sprite, int grow) {
    const Bitmap& src = sprite.image;
    Sprite rim;
    rim.name = NameOf(sprite.name, grow);
    rim.file = sprite.file;
    rim.pixelsPerUnit = sprite.pixelsPerUnit;
    rim.image = Bitmap(src.width + 2 * grow, src.height + 2 * grow);
    for (int y = 0; y < rim.image.height; ++y) {
        for (int x = 0; x < rim.image.width; ++x) {
            const uint8_t a = Neighbourhood(src, x - grow, y - grow, grow);
            // Half-clear edges of soft shapes still make a full rim, so the outline stays one solid band.
            rim.image.At(x, y) = Rgba8{255, 255, 255, a >= 96 ? uint8_t(255) : a};
        }
    }
    const float w = float(src.width), h = float(src.height);
    const float g = float(grow);
    rim.pivot = {(sprite.pivot.x * w + g) / (w + 2 * g), (sprite.pivot.y * h + g) / (h + 2 * g)};
    return rim;
}

void SpriteRim::AddAll(SpriteLibrary& library) {
    const int count = library.Count();
    for (SpriteId id = 0; id < count; ++id) {
        const Sprite& s = library.Get(id);
        if (s.image.Empty() || s.image.width > kMaxSide || s.image.height > kMaxSide) continue;
        const bool small = s.image.width <= kMaxOuterSide && s.image.height <= kMaxOuterSide;
        Sprite outer = small ? Of(s, 2) : Sprite{};
        library.Add(Of(s, 1));
        if (small) library.Add(std::move(outer));
    }
}
