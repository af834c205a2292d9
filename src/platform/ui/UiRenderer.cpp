/*
 * Draws the scene's UI in one pass over the node list from CollectUi. For each node, Painter works
 * out a transform and an opacity from those of its parent, stores them for its children, and hands
 * each enabled component to its drawing method. The helpers P, R and Faded read the current node's
 * transform and opacity from xf_ and alpha_, so those must be set before a component is drawn.
 * Layout stays in reference pixels until P or R turns it into device pixels.
 */
#include "platform/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiTree.h"

namespace {

constexpr float kPressedScale = 0.94f;
constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Reference pixels to device view pixels: a uniform scale and an offset (held buttons shrink their subtree).
struct Xf {
    float k = 1;
    Vec2 t;
    Vec2 Apply(Vec2 p) const { return p * k + t; }
    // This transform followed by a shrink about `centre` (a point after this transform).
    Xf ShrunkAbout(Vec2 centre, float s) const { return {k * s, t * s + centre * (1 - s)}; }
};

Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Vec2 Centre(const RectF& r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

// Paints one node list; xf_ and alpha_ hold the state of the node being drawn and change with
// every node.
class Painter {
public:
    explicit Painter(RenderDevice& device) : dev_(device), lib_(device.Sprites()) {}

    void Draw(const std::vector<UiNode>& nodes) {
        // Images that show a slider's filled part.
        std::unordered_map<const Image*, float> sliderFill;
        // This needs its own pass, because a slider's Image may come earlier in the list than the
        // slider. A disabled slider adds no entry, so its Image keeps its own fill settings.
        for (const UiNode& n : nodes) {
            for (const auto& c : n.object->components()) {
                auto* s = dynamic_cast<const Slider*>(c.get());
                if (s && s->enabled() && s->fillImage) sliderFill[s->fillImage.get()] = s->normalizedValue();
            }
        }
        // Indexed like nodes. A parent comes before its children in the list, so its entry is
        // final by the time a child reads it.
        std::vector<Xf> xfs(nodes.size());
        std::vector<float> alphas(nodes.size(), 1.0f);
        // A view 1920 device pixels wide showing 1280 reference pixels gives 1.5.
        const float scale = dev_.View().w / UiViewWidth();
        for (size_t i = 0; i < nodes.size(); ++i) {
            const UiNode& n = nodes[i];
            Xf xf = n.parent >= 0 ? xfs[size_t(n.parent)] : Xf{scale, {}};
            float alpha = n.parent >= 0 ? alphas[size_t(n.parent)] : 1.0f;
            const auto* group = n.object->GetComponent<CanvasGroup>();
            // Nested groups multiply: 0.5 inside 0.5 leaves 0.25. A disabled group changes
            // nothing, but its children still inherit what lies above it.
            if (group && group->enabled()) alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            alphas[i] = alpha_ = alpha;
            // Looks at the object's own Button and not at n.button, which may be an ancestor's;
            // otherwise each level below a held button would shrink again.
            const Button* button = n.object->GetComponent<Button>();
            if (button && button->held() && button->interactable) {
                // The centre is passed in device pixels, after the transform, and stays put. With
                // the centre at 100, a point at 200 moves to 200 * 0.94 + 100 * 0.06 = 194.
                xf = xf.ShrunkAbout(xf.Apply(Centre(n.rect)), kPressedScale);
            }
            // Stored after the shrink, so that the whole subtree follows the button.
            xfs[i] = xf;
            xf_ = xf;
            for (const auto& c : n.object->components()) {
                Component* comp = c.get();
                if (!comp->enabled()) continue;
                if (auto* img = dynamic_cast<Image*>(comp)) {
                    auto it = sliderFill.find(img);
                    const Color tint = button ? button->CurrentTint() : Color{};
                    // The slider's fraction replaces both the fill method and the amount set on
                    // the Image.
                    if (it != sliderFill.end())
                        DrawImage(*img, n.rect, tint, int(FillMethod::Horizontal), it->second);
                    else
                        DrawImage(*img, n.rect, tint, img->fillMethod, img->fillAmount);
                } else if (auto* slider = dynamic_cast<Slider*>(comp)) {
                    DrawSlider(*slider, n.rect);
                } else if (auto* text = dynamic_cast<UIText*>(comp)) {
                    DrawText(*text, n.rect);
                } else if (auto* stick = dynamic_cast<Joystick*>(comp)) {
                    DrawJoystick(*stick);
                }
            }
            // Comes after the node's own components so that the frame lies over them; the children
            // are drawn later still.
            if (button && button->focused()) DrawFocus(n.rect);
        }
    }

private:
    // The frame around the button that keyboard and controller navigation rests on.
    void DrawFocus(const RectF& r) {
        // The frame starts 4 reference pixels outside the button and is 5 thick, so a button 100
        // wide gets a frame 118 wide.
        constexpr float k = 5, gap = 4;
        const Color c{1.0f, 0.93f, 0.15f, 1};
        const RectF o{r.x - gap - k, r.y - gap - k, r.w + 2 * (gap + k), r.h + 2 * (gap + k)};
        // The four bars overlap at the corners. That does not show because the colour is opaque; a
        // translucent one would look denser there.
        dev_.FillRect(R({o.x, o.y, o.w, k}), c);
        dev_.FillRect(R({o.x, o.y + o.h - k, o.w, k}), c);
        dev_.FillRect(R({o.x, o.y, k, o.h}), c);
        dev_.FillRect(R({o.x + o.w - k, o.y, k, o.h}), c);
    }

    Vec2 P(Vec2 p) const { return xf_.Apply(p); }
    // A colour at the opacity of the groups the node being drawn is in.
    Color Faded(Color c) const {
        c.a *= alpha_;
        return c;
    }
    // The transform has no rotation and one scale for both axes, so one corner and the scaled size
    // describe the result fully.
    RectF R(const RectF& r) const {
        const Vec2 a = P({r.x, r.y});
        return {a.x, a.y, r.w * xf_.k, r.h * xf_.k};
    }

    // An empty name is a valid choice and gives kNoSprite without a warning. Any other result than
    // kNoSprite proves that lib_ is set, which is why callers use lib_ after checking the id
    // alone.
    SpriteId FindSprite(const std::string& name, const GameObject* owner) {
        if (name.empty()) return kNoSprite;
        const SpriteId id = lib_ ? lib_->Find(name) : kNoSprite;
        if (id == kNoSprite) {
            WarnOnce("ui-sprite:" + name, "UI object \"" + (owner ? owner->name : std::string()) +
                                              "\" names the sprite \"" + name + "\", which does not exist");
        }
        return id;
    }

    // Takes reference pixels and a texture range from (u0, v0) at the top left to (u1, v1) at the
    // bottom right.
    void Quad(SpriteId id, RectF r, float u0, float v0, float u1, float v1, Color c) {
        const MeshVertex v[4] = {{P({r.x, r.y}), {u0, v0}, c},
                                 {P({r.x + r.w, r.y}), {u1, v0}, c},
                                 {P({r.x + r.w, r.y + r.h}), {u1, v1}, c},
                                 {P({r.x, r.y + r.h}), {u0, v1}, c}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        dev_.DrawSpriteMesh(id, v, 4, idx, 6);
    }

    // A pie slice of the rectangle from twelve o'clock, clockwise, `amount` of the full turn.
    void Radial(SpriteId id, RectF r, float amount, Color c) {
        const Vec2 centre = Centre(r);
        const float hw = r.w / 2, hh = r.h / 2;
        const float end = amount * kTau;
        // Follows a ray from the centre at angle a, clockwise from straight up with y down, to the
        // nearer of the side and the top or bottom edge. Angle 0 gives direction (0, -1) and so
        // the middle of the top edge. The 1e-6 tests keep a nearly axis-parallel ray from dividing
        // by zero.
        auto boundary = [&](float a) {
            const Vec2 d{std::sin(a), -std::cos(a)};
            float t = 1e30f;
            if (std::fabs(d.x) > 1e-6f) t = std::min(t, hw / std::fabs(d.x));
            if (std::fabs(d.y) > 1e-6f) t = std::min(t, hh / std::fabs(d.y));
            return centre + d * t;
        };
        const float corner = std::atan2(hw, hh);  // angle of the top-right corner from twelve o'clock
        // For a square these are 45, 135, 225 and 315 degrees, in the clockwise order in which the
        // rim is built.
        const float corners[4] = {corner, kTau / 2 - corner, kTau / 2 + corner, kTau - corner};
        std::vector<Vec2> rim{boundary(0)};
        for (float a : corners) {
            // The corners passed must be rim points, or the slice would cut straight across them.
            // Half a turn on a square gives top middle, two right corners and bottom middle: three
            // triangles around the hub.
            if (a < end) rim.push_back(boundary(a));
        }
        rim.push_back(boundary(end));
        std::vector<MeshVertex> verts;
        std::vector<int> idx;
        auto add = [&](Vec2 p) {
            // Texture coordinates follow the position in the rectangle, so the slice uncovers the
            // picture without bending it. DrawImage has already turned away empty rectangles,
            // which keeps the divisors above zero.
            verts.push_back({P(p), {(p.x - r.x) / r.w, (p.y - r.y) / r.h}, c});
            return int(verts.size()) - 1;
        };
        const int hub = add(centre);
        int prev = add(rim[0]);
        for (size_t i = 1; i < rim.size(); ++i) {
            const int cur = add(rim[i]);
            idx.insert(idx.end(), {hub, prev, cur});
            prev = cur;
        }
        dev_.DrawSpriteMesh(id, verts.data(), int(verts.size()), idx.data(), int(idx.size()));
    }

    // Nine pieces: the corners at their own size (a sprite pixel to a reference pixel), the edges stretched
    // along them, the middle both ways; cut on whole view pixels so the frame stays sharp.
    void Sliced(SpriteId id, RectF d, int slice, Color c) {
        // Needs an id that was found, and a rectangle already in device pixels.
        const Bitmap& b = lib_->Get(id).image;
        if (b.width <= 0 || b.height <= 0) return;
        // A border never takes more than half the sprite: a slice of 30 on a sprite 40 wide
        // becomes 20.
        const float sx = std::min(float(slice), b.width / 2.0f), sy = std::min(float(slice), b.height / 2.0f);
        // The drawn border is also held to half the rectangle so that opposite corners cannot
        // cross. A border of 20 at scale 1.5 wants 30 pixels, but gets 25 when the rectangle is 50
        // wide.
        const float ex = std::min(std::round(sx * xf_.k), std::floor(d.w / 2));
        const float ey = std::min(std::round(sy * xf_.k), std::floor(d.h / 2));
        const float x0 = std::round(d.x), x3 = std::round(d.x + d.w);
        const float y0 = std::round(d.y), y3 = std::round(d.y + d.h);
        const float xs[4] = {x0, x0 + ex, x3 - ex, x3}, ys[4] = {y0, y0 + ey, y3 - ey, y3};
        // Taken from the sprite's border, not the drawn one, so a corner with too little room is
        // squeezed and not cropped.
        const float us[4] = {0, sx / b.width, 1 - sx / b.width, 1},
                    vs[4] = {0, sy / b.height, 1 - sy / b.height, 1};
        MeshVertex v[16];
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) v[j * 4 + i] = {{xs[i], ys[j]}, {us[i], vs[j]}, c};
        int idx[54];
        int n = 0;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                // Vertices lie in rows of four: a + 1 is to the right, a + 4 below and a + 5
                // diagonal. Nine cells of two triangles fill the 54 indices.
                const int a = j * 4 + i;
                for (int k : {a, a + 1, a + 5, a, a + 5, a + 4}) idx[n++] = k;
            }
        dev_.DrawSpriteMesh(id, v, 16, idx, n);
    }

    void DrawImage(const Image& img, RectF r, Color tint, int method, float amount) {
        const Color c = Faded(Mul(img.color, tint));
        // Leaves before the sprite lookup, so an invisible Image gives no warning about a missing
        // sprite.
        if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
        const SpriteId id = FindSprite(img.sprite, img.gameObject());
        if (img.preserveAspect && id != kNoSprite) {
            const Bitmap& b = lib_->Get(id).image;
            if (b.width > 0 && b.height > 0) {
                const float aspect = float(b.width) / float(b.height);
                // A 200 x 100 sprite in a 100 x 100 rectangle has aspect 2, so it is drawn 100 x
                // 50 and moved down by 25.
                const float w = std::min(r.w, r.h * aspect), h = w / aspect;
                r = {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
            }
        }
        if (img.slice > 0 && id != kNoSprite && (method == int(FillMethod::None) || amount >= 1)) {
            Sliced(id, R(r), img.slice, c);
            return;
        }
        // A complete fill looks the same for every method, so it takes the plain path, which also
        // applies the object's rotation.
        if (method == int(FillMethod::None) || amount >= 1) {
            const RectF d = R(r);
            const float turn = img.gameObject() ? img.gameObject()->localRotation() : 0;
            dev_.DrawSprite(id, Centre(d), {d.w, d.h}, turn, c);
            return;
        }
        if (amount <= 0) return;
        switch (FillMethod(method)) {
            case FillMethod::Horizontal:
                // The texture range shrinks with the width: at 0.25 the left quarter of the
                // picture shows at its normal proportions.
                Quad(id, {r.x, r.y, r.w * amount, r.h}, 0, 0, amount, 1, c);
                break;
            case FillMethod::Vertical:
                // Fills from the bottom up: at 0.25 it covers the lowest quarter, with v from 0.75
                // to 1.
                Quad(id, {r.x, r.y + r.h * (1 - amount), r.w, r.h * amount}, 0, 1 - amount, 1, 1, c);
                break;
            case FillMethod::Radial360:
                Radial(id, r, amount, c);
                break;
            default: {
                const RectF d = R(r);
                dev_.DrawSprite(id, Centre(d), {d.w, d.h}, 0, c);
            }
        }
    }

    void DrawSlider(const Slider& s, const RectF& r) {
        dev_.FillRect(R(r), Faded(s.backColor));
        if (s.fillImage) return;  // the Image shows the filled part
        const float t = s.normalizedValue();
        if (t > 0) dev_.FillRect(R({r.x, r.y, r.w * t, r.h}), Faded(s.fillColor));
    }

    // Each laid-out line placed by the alignment; the block of lines centred vertically in the rectangle.
    void DrawText(UIText& t, const RectF& r) {
        if (t.text.empty() || t.color.a * alpha_ <= 0) return;
        RectF d = R(r);
        // Capped at half the width, so a large margin leaves a width of zero and not a negative
        // one.
        const float inset = std::min(std::max(t.margin, 0.0f) * xf_.k, d.w / 2);
        d.x += inset;
        d.w -= 2 * inset;
        // Box and scale are part of the layout's key, so the shrink of a held button leads to a
        // new layout.
        const UIText::Layout& l = t.LayoutFor(dev_, {d.w, d.h}, xf_.k);
        HAlign h = HAlign::Center;
        float x = d.x + d.w / 2;
        if (t.alignment == 0) {
            h = HAlign::Left;
            x = d.x;
        } else if (t.alignment == 2) {
            h = HAlign::Right;
            x = d.x + d.w;
        }
        // A block taller than the rectangle starts above it and sticks out equally at both ends.
        float y = d.y + (d.h - l.blockPx.y) / 2;
        for (const std::string& line : l.lines) {
            // Empty lines draw nothing but still move y on, which keeps blank lines in the text
            // visible as gaps.
            if (!line.empty())
                dev_.DrawTextOutlined(line, {x, y}, l.sizePx, Faded(t.color), Faded(t.outlineColor),
                                      t.outline * l.sizePx, h, VAlign::Top);
            y += l.lineSkipPx;
        }
    }

    void DrawJoystick(const Joystick& j) {
        if (!j.drawn) return;
        const Vec2 centre = j.baseCenter();
        const float radius = j.baseRadius();
        if (radius <= 0) return;
        const Vec2 knob = centre + j.handleOffset();
        // The stick is slightly fainter until a pointer holds it.
        const float alpha = (j.pointerId >= 0 ? 1.0f : 0.8f) * alpha_;
        const SpriteId base = FindSprite(j.baseSprite, j.gameObject());
        const SpriteId top = FindSprite(j.knobSprite, j.gameObject());
        const float k = xf_.k;
        if (base != kNoSprite) {
            dev_.DrawSprite(base, P(centre), {2 * radius * k, 2 * radius * k}, 0, Color(1, 1, 1, alpha));
        } else {
            dev_.FillCircle(P(centre), radius * k, Color(1, 1, 1, 0.12f * alpha));
            // The ring stays at least one device pixel thick at small scales.
            dev_.DrawCircle(P(centre), radius * k, Color(1, 1, 1, 0.6f * alpha), std::max(1.0f, 4 * k));
        }
        if (top != kNoSprite) {
            // The knob sprite's width is the base's radius, half the base's diameter.
            dev_.DrawSprite(top, P(knob), {radius * k, radius * k}, 0, Color(1, 1, 1, alpha));
        } else {
            dev_.FillCircle(P(knob), radius * 0.45f * k, Color(1, 1, 1, 0.85f * alpha));
        }
    }

    RenderDevice& dev_;
    const SpriteLibrary* lib_;
    Xf xf_;
    float alpha_ = 1;
};

}  // namespace

void DrawCanvases(Scene& scene, RenderDevice& device) {
    const std::vector<UiNode> nodes = CollectUi(scene);
    // With no UI the device's draw order and blend mode stay as they were.
    if (nodes.empty()) return;
    // One key for every UI draw: they keep their submission order, above anything queued before.
    device.SetDrawOrder(255, 32767);
    device.SetBlendMode(BlendMode::Alpha);
    Painter(device).Draw(nodes);
}
