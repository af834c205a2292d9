#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

/// One 8-bit RGBA pixel, stored in memory as r, g, b, a bytes.
struct Rgba8 {
    uint8_t r = 0;  ///< red 0..255
    uint8_t g = 0;  ///< green 0..255
    uint8_t b = 0;  ///< blue 0..255
    uint8_t a = 0;  ///< opacity 0..255 (0 is fully transparent)
    constexpr bool operator==(const Rgba8&) const = default;
};

/// A CPU-side RGBA image, rows from top to bottom.
struct Bitmap {
    int width = 0;              ///< width in pixels
    int height = 0;             ///< height in pixels
    std::vector<Rgba8> pixels;  ///< width * height pixels, row-major from the top-left

    Bitmap() = default;
    /// A transparent image of the given size in pixels.
    Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}
    /// The pixel at column x, row y (no bounds check).
    Rgba8& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    /// The pixel at column x, row y (no bounds check).
    const Rgba8& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    /// True when the image has no pixels.
    bool Empty() const { return width <= 0 || height <= 0; }
};
