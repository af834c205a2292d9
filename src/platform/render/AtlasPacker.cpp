/*
 * Places rectangles left to right on shelves, opening a new shelf below when a row is full.
 * ShelfAllocator does this one request at a time and keeps its pen between calls, while
 * AtlasPacker lays out a whole set, then copies the pixels.
 */
#include "platform/render/AtlasPacker.h"

#include <algorithm>
#include <numeric>

void ShelfAllocator::Reset(int x, int y, int w, int h) {
    x0_ = x;
    y0_ = y;
    w_ = w;
    h_ = h;
    penX_ = 0;
    shelfY_ = 0;
    shelfH_ = 0;
}

bool ShelfAllocator::Allocate(int w, int h, AtlasRect& out) {
    if (w > w_ || h > h_) return false;
    // In a region 100 wide, a 50 wide request after a 60 wide one starts a new shelf. The rest of
    // the old row is not used again until Reset.
    if (penX_ + w > w_) {  // next shelf
        shelfY_ += shelfH_;
        penX_ = 0;
        shelfH_ = 0;
    }
    if (shelfY_ + h > h_) return false;
    out = {x0_ + penX_, y0_ + shelfY_, w, h};
    penX_ += w;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

bool AtlasPacker::Pack(const std::vector<const Bitmap*>& images, int width, int maxHeight, int padding,
                       int reserveRows, Bitmap& atlas, std::vector<AtlasRect>& rects) {
    std::vector<size_t> order(images.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Sorting indices keeps rects in the caller's order, and the stable sort gives equal heights a
    // repeatable layout.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return images[a]->height > images[b]->height; });
    rects.assign(images.size(), {});
    int penX = 0, shelfY = 0, shelfH = 0;
    for (size_t i : order) {
        const int w = images[i]->width + 2 * padding, h = images[i]->height + 2 * padding;
        if (w > width) return false;
        if (penX + w > width) {
            shelfY += shelfH;
            penX = 0;
            shelfH = 0;
        }
        rects[i] = {penX + padding, shelfY + padding, images[i]->width, images[i]->height};
        penX += w;
        shelfH = std::max(shelfH, h);
    }
    const int needed = shelfY + shelfH + reserveRows;
    // Doubling from 1 turns 300 needed rows into a height of 512.
    int height = 1;
    while (height < needed) height *= 2;
    if (height > maxHeight) return false;

    // Reached only once the height fits, so a failed Pack leaves atlas alone, though rects is
    // already overwritten.
    atlas = Bitmap(width, height);
    for (size_t i = 0; i < images.size(); ++i) {
        const Bitmap& img = *images[i];
        const AtlasRect& r = rects[i];
        // Clamping below needs at least one row and column to copy from.
        if (img.Empty()) continue;
        for (int y = -padding; y < img.height + padding; ++y) {
            const int sy = std::clamp(y, 0, img.height - 1);
            for (int x = -padding; x < img.width + padding; ++x) {
                const int sx = std::clamp(x, 0, img.width - 1);
                atlas.At(r.x + x, r.y + y) = img.At(sx, sy);
            }
        }
    }
    return true;
}

// Needs the padding given to Pack: an image at y 2, 30 high, with padding 2 ends at row 34.
int AtlasPacker::UsedHeight(const std::vector<AtlasRect>& rects, int padding) {
    int bottom = 0;
    for (const auto& r : rects) bottom = std::max(bottom, r.y + r.h + padding);
    return bottom;
}
