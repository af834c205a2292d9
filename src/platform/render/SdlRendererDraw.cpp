/*
 * Turns sprites and shapes into textured triangles and queues them for Flush; nothing is drawn
 * here. Rectangles and lines become sprites, which pass through DrawSprite and DrawSpriteQuad to
 * QueueQuad, while circles and meshes go through Queue. Each command takes the current layer,
 * order and blend mode and the next running number. An id outside the loaded sprites samples the
 * atlas's white block, so the shape shows its plain colour.
 */
#include "platform/render/SdlRenderer.h"

#include "platform/render/SdlRendererImpl.h"

using namespace render_detail;

// --- Queue ------------------------------------------------------------------------------------

void SdlRenderer::SolidUV(float& u, float& v) const {
    // Sampling the middle of the block keeps clear of its edges and of neighbouring images.
    const AtlasRect& w = impl_->white;
    u = (w.x + w.w * 0.5f) / impl_->atlasW;
    v = (w.y + w.h * 0.5f) / impl_->atlasH;
}

void SdlRenderer::QueueQuad(float u0, float v0, float u1, float v1, const Vec2 c[4], Color color) {
    Impl& m = *impl_;
    const SDL_Color col = ToSdl(color);
    const uint32_t base = uint32_t(m.vertices.size());
    m.vertices.push_back({{c[0].x, c[0].y}, col, {u0, v0}});
    m.vertices.push_back({{c[1].x, c[1].y}, col, {u1, v0}});
    m.vertices.push_back({{c[2].x, c[2].y}, col, {u1, v1}});
    m.vertices.push_back({{c[3].x, c[3].y}, col, {u0, v1}});
    const uint32_t ibase = uint32_t(m.indices.size());
    // Two triangles share the diagonal from corner 0 to corner 2. The indices count from the
    // quad's own first vertex; Flush adds `base`.
    for (int k : {0, 1, 2, 0, 2, 3}) m.indices.push_back(k);
    m.commands.push_back({MakeKey(layer_, order_, commands_++), base, 4, ibase, 6, blend_});
}

void SdlRenderer::DrawSprite(SpriteId id, Vec2 center, Vec2 size, float angleDeg, Color color, bool flipX,
                             bool flipY) {
    const float hw = size.x * 0.5f, hh = size.y * 0.5f;
    Vec2 c[4];
    if (angleDeg == 0) {
        c[0] = {center.x - hw, center.y - hh};
        c[1] = {center.x + hw, center.y - hh};
        c[2] = {center.x + hw, center.y + hh};
        c[3] = {center.x - hw, center.y + hh};
    } else {
        // Counter-clockwise on screen with y pointing down.
        const float rad = angleDeg * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
        // At 90 degrees the cosine is 0 and the sine 1, so this axis becomes (0, -hw): the
        // sprite's right side points up the screen.
        const float ax = hw * cs, ay = -hw * sn;  // the rotated half-width axis
        const float bx = hh * sn, by = hh * cs;   // the rotated half-height axis
        c[0] = {center.x - ax - bx, center.y - ay - by};
        c[1] = {center.x + ax - bx, center.y + ay - by};
        c[2] = {center.x + ax + bx, center.y + ay + by};
        c[3] = {center.x - ax + bx, center.y - ay + by};
    }
    DrawSpriteQuad(id, c, color, flipX, flipY);
}

void SdlRenderer::DrawSpriteQuad(SpriteId id, const Vec2 corners[4], Color color, bool flipX, bool flipY) {
    Impl& m = *impl_;
    float u0, v0, u1, v1;
    if (id >= 0 && id < int(m.spriteRects.size())) {
        const AtlasRect& r = m.spriteRects[size_t(id)];
        u0 = float(r.x) / m.atlasW;
        v0 = float(r.y) / m.atlasH;
        u1 = float(r.x + r.w) / m.atlasW;
        v1 = float(r.y + r.h) / m.atlasH;
        // Mirroring swaps texture coordinates and leaves the corners where they are.
        if (flipX) std::swap(u0, u1);
        if (flipY) std::swap(v0, v1);
    } else {
        SolidUV(u0, v0);
        u1 = u0;
        v1 = v0;
    }
    QueueQuad(u0, v0, u1, v1, corners, color);
}

void SdlRenderer::Queue(SpriteId id, const MeshVertex* v, int n, const int* idx, int ni) {
    Impl& m = *impl_;
    // Also keeps n - 1 from going negative as the upper bound of the clamp below.
    if (n <= 0 || ni <= 0) return;
    // Without a sprite the scales stay 0, so every vertex samples the same white point whatever
    // its uv. With one, a uv of 0.5 is the middle of the sprite's rectangle.
    float u0, v0, us = 0, vs = 0;
    if (id >= 0 && id < int(m.spriteRects.size())) {
        const AtlasRect& r = m.spriteRects[size_t(id)];
        u0 = float(r.x) / m.atlasW;
        v0 = float(r.y) / m.atlasH;
        us = float(r.w) / m.atlasW;
        vs = float(r.h) / m.atlasH;
    } else {
        SolidUV(u0, v0);
    }
    const uint32_t base = uint32_t(m.vertices.size());
    for (int i = 0; i < n; ++i)
        m.vertices.push_back(
            {{v[i].pos.x, v[i].pos.y}, ToSdl(v[i].color), {u0 + v[i].uv.x * us, v0 + v[i].uv.y * vs}});
    const uint32_t ibase = uint32_t(m.indices.size());
    // Clamping keeps a bad index within this mesh instead of reaching another command's vertices.
    for (int i = 0; i < ni; ++i) m.indices.push_back(std::clamp(idx[i], 0, n - 1));
    m.commands.push_back(
        {MakeKey(layer_, order_, commands_++), base, uint32_t(n), ibase, uint32_t(ni), blend_});
}

void SdlRenderer::DrawSpriteMesh(SpriteId id, const MeshVertex* v, int n, const int* idx, int ni) {
    Queue(id, v, n, idx, ni);
}

void SdlRenderer::FillRect(RectF r, Color color) {
    DrawSprite(kNoSprite, {r.x + r.w / 2, r.y + r.h / 2}, {r.w, r.h}, 0, color);
}

void SdlRenderer::DrawRect(RectF r, Color color, float t) {
    // Capped at half the shorter side, so opposite edges meet at most. The side bars fit between
    // the top and bottom ones, so translucent corners are not blended twice: a 100 x 40 outline 2
    // thick has sides 36 high.
    t = std::min({t, r.w / 2, r.h / 2});
    FillRect({r.x, r.y, r.w, t}, color);
    FillRect({r.x, r.y + r.h - t, r.w, t}, color);
    FillRect({r.x, r.y + t, t, r.h - 2 * t}, color);
    FillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, color);
}

namespace {
int CircleSegments(float radius) {
    // Larger circles get more segments, within limits: radius 10 gives 12, 20 gives 15 and 200
    // gives 96.
    return std::clamp(int(radius * 0.75f), 12, 96);
}
}  // namespace

void SdlRenderer::FillCircle(Vec2 c, float radius, Color color) {
    const int n = CircleSegments(radius);
    std::vector<MeshVertex> v(size_t(n) + 1);
    std::vector<int> idx;
    v[0] = {c, {}, color};
    for (int i = 0; i < n; ++i) {
        float a = 6.2831853f * i / n;
        v[size_t(i) + 1] = {{c.x + std::cos(a) * radius, c.y + std::sin(a) * radius}, {}, color};
        // A fan around vertex 0, with the rim starting at 1. The modulo closes it: with 12
        // segments, the last triangle goes from 12 back to 1.
        idx.insert(idx.end(), {0, i + 1, (i + 1) % n + 1});
    }
    Queue(kNoSprite, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

void SdlRenderer::DrawCircle(Vec2 c, float radius, Color color, float thickness) {
    const int n = CircleSegments(radius);
    // A thickness of at least the radius shrinks the hole to nothing and gives a full disc.
    const float inner = std::max(0.0f, radius - thickness);
    std::vector<MeshVertex> v(size_t(n) * 2);
    std::vector<int> idx;
    for (int i = 0; i < n; ++i) {
        float a = 6.2831853f * i / n, cs = std::cos(a), sn = std::sin(a);
        v[size_t(i) * 2] = {{c.x + cs * radius, c.y + sn * radius}, {}, color};
        v[size_t(i) * 2 + 1] = {{c.x + cs * inner, c.y + sn * inner}, {}, color};
        int j = (i + 1) % n;
        // Even vertices lie on the outer rim and odd ones on the inner, so each segment is two
        // triangles between them.
        idx.insert(idx.end(), {2 * i, 2 * j, 2 * i + 1, 2 * i + 1, 2 * j, 2 * j + 1});
    }
    Queue(kNoSprite, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

void SdlRenderer::DrawLine(Vec2 a, Vec2 b, Color color, float thickness) {
    Vec2 d = b - a;
    float len = d.Length();
    // A line without length has no direction and draws nothing.
    if (len <= 0) return;
    // atan2 grows clockwise with y pointing down, while DrawSprite turns counter-clockwise, hence
    // the minus. A line straight down gives 90 degrees and is drawn at -90.
    DrawSprite(kNoSprite, (a + b) * 0.5f, {len, thickness}, -std::atan2(d.y, d.x) * kRad2Deg, color);
}
