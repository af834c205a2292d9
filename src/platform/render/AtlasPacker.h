#pragma once
#include <vector>

#include "platform/render/Bitmap.h"

/// A rectangle of an atlas in pixels, (x, y) its top-left corner.
struct AtlasRect {
    int x = 0;  ///< left column in pixels
    int y = 0;  ///< top row in pixels
    int w = 0;  ///< width in pixels
    int h = 0;  ///< height in pixels
};

/// Hands out rectangles of a region row by row ("shelves"); used for glyphs added while running.
class ShelfAllocator {
public:
    /// Starts over on an empty region of the given place and size in pixels.
    void Reset(int x, int y, int w, int h);
    /// Finds room for a w x h rectangle; false when the region is full.
    bool Allocate(int w, int h, AtlasRect& out);

private:
    int x0_ = 0, y0_ = 0, w_ = 0, h_ = 0;
    int penX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

/// Packs many small images into one atlas image, tallest first on shelves.
/// Each image gets `padding` pixels of its own edge copied around it, so that sampling at the
/// very edge of a sprite (rotation, scaling) never picks up a neighbour's pixels.
class AtlasPacker {
public:
    /// Packs `images` into an atlas `width` pixels wide whose height is the smallest power of two
    /// that fits; fills `rects` (one per image, the image's own pixels without padding).
    /// `reserveRows` extra rows are left empty at the bottom (for glyphs). False if taller than maxHeight.
    static bool Pack(const std::vector<const Bitmap*>& images, int width, int maxHeight, int padding,
                     int reserveRows, Bitmap& atlas, std::vector<AtlasRect>& rects);
    /// The first row under the packed images of the last successful Pack (start of the reserve).
    static int UsedHeight(const std::vector<AtlasRect>& rects, int padding);
};
