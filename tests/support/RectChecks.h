/*
 * Small geometric tests on rectangles given as corner and size.
 */
#pragma once
#include "platform/render/RenderTypes.h"

// Rectangle relations for layout tests, in view pixels.
inline Vec2 Centre(const RectF& r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}
inline bool Inside(Vec2 p, const RectF& r) {
    // Points on an edge count as inside.
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}
inline bool Overlaps(const RectF& a, const RectF& b) {
    // Strict comparisons: spans 0 to 10 and 10 to 20 only touch, so they do not overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
inline bool Covers(const RectF& r, const RectF& area) {
    return r.x <= area.x && r.y <= area.y && r.x + r.w >= area.x + area.w && r.y + r.h >= area.y + area.h;
}
