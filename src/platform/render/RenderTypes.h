#pragma once
#include "platform/core/Math.h"

/// A rectangle in pixels; (x, y) is its top-left corner, y grows downwards.
struct RectF {
    float x = 0;  ///< left edge in pixels
    float y = 0;  ///< top edge in pixels
    float w = 0;  ///< width in pixels
    float h = 0;  ///< height in pixels
    /// True when the point lies inside (left and top edges included).
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    constexpr bool operator==(const RectF&) const = default;
};

/// Horizontal placement of text relative to its position.
enum class HAlign { Left, Center, Right };
/// Vertical placement of text relative to its position.
enum class VAlign { Top, Middle, Bottom };

/// How a draw mixes with what is already on screen.
enum class BlendMode { Alpha, Additive };

/// One corner of a textured triangle mesh drawn by RenderDevice::DrawSpriteMesh.
struct MeshVertex {
    Vec2 pos;     ///< position in view pixels
    Vec2 uv;      ///< 0..1 across the sprite, (0, 0) its top-left corner
    Color color;  ///< tint multiplied with the sprite's pixels
};
