/*
 * Keeps a HUD marker on the line from the view's centre to a target that is out of plain view, and
 * fades it out otherwise. Update asks the subclass for the target, projects it to the screen,
 * collects the panels to avoid, and has Aim set the position and angle through Place. Target runs
 * before Panels, so a subclass can use in AddPanels what it found in Target. Show then writes the
 * state to the UI; Start calls it too, once it has stored the untouched colours.
 */
#include "hud/EdgePointer.h"

#include <algorithm>
#include <cmath>

#include "hud/ControlLayout.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UIRect.h"
#include "player/PlayerController.h"

namespace {
constexpr float kPulseHz = 1.6f;   // the arrow's nudge toward the target, per second
constexpr float kPulsePixels = 4;  // and how far it goes

// A negative `by` shrinks the rectangle.
RectF Inflated(const RectF& r, float by) {
    return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

// Ray parameter at which the ray centre + d * t enters `r` (the centre lies outside it), or -1 when it
// never does.
float Entry(Vec2 centre, Vec2 d, const RectF& r) {
    // Keeps the span of t in which the ray is between both pairs of sides, narrowed one axis at a
    // time. Starting at 0 leaves out whatever lies behind the centre.
    float tin = 0, tout = 1e30f;
    const float o[2] = {centre.x, centre.y}, v[2] = {d.x, d.y};
    const float lo[2] = {r.x, r.y}, hi[2] = {r.x + r.w, r.y + r.h};
    for (int a = 0; a < 2; ++a) {
        // Parallel to this pair of sides: the ray misses unless it already runs between them, and
        // dividing by v would blow up.
        if (std::fabs(v[a]) < 1e-9f) {
            if (o[a] <= lo[a] || o[a] >= hi[a]) return -1;
            continue;
        }
        float t1 = (lo[a] - o[a]) / v[a], t2 = (hi[a] - o[a]) / v[a];
        if (t1 > t2) std::swap(t1, t2);
        tin = std::max(tin, t1);
        tout = std::min(tout, t2);
    }
    // An empty span means the ray left one pair of sides before entering the other, so it passes
    // by.
    return tin <= tout ? tin : -1;
}

Color Faded(Color c, float share) {
    c.a *= share;
    return c;
}
}  // namespace

void EdgePointer::Describe(ClassInfo<EdgePointer>& c) {
    c.Field("arrow", &EdgePointer::arrow);
    c.Field("glyph", &EdgePointer::glyph);
    c.Field("backdrop", &EdgePointer::backdrop);
    c.Field("avoid", &EdgePointer::avoid);
    c.Field("edgeMargin", &EdgePointer::edgeMargin).Range(range::kPixelSize);
    c.Field("footprint", &EdgePointer::footprint).Range(range::kPixelSize);
    c.Field("arrowOffset", &EdgePointer::arrowOffset).Range(range::kPixels);
    c.Field("inViewInset", &EdgePointer::inViewInset).Range(range::kPixels);
    c.Field("targetReach", &EdgePointer::targetReach).Range(range::kLength);
    c.Field("fadeSeconds", &EdgePointer::fadeSeconds).Range(range::kDuration);
}

bool EdgePointer::Within(Vec2 p, const RectF& r) {
    // The edges themselves count as outside, so a point resting on a panel's border is not in it.
    return p.x > r.x && p.x < r.x + r.w && p.y > r.y && p.y < r.y + r.h;
}

bool EdgePointer::InPlainView(Vec2 p, float reach, float inset) {
    // `inset` is how much of the target has to show: with reach 40 and inset 12 the view grows by
    // 20 - 12 = 8 pixels, so a centre 8 pixels past the edge still has 12 pixels of its half-width
    // inside.
    return Within(p, Inflated({0, 0, UiViewWidth(), kUiViewHeight}, reach / 2 - inset));
}

Vec2 EdgePointer::Place(Vec2 centre, Vec2 target, const RectF& frame, const std::vector<RectF>& keepOut) {
    const Vec2 d = target - centre;
    // Without a direction there is no ray to follow, and the divisions further down would have
    // nothing to work with.
    if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) return centre;
    // Where the ray leaves the frame, or the target itself when it lies inside the frame.
    float t = 1;
    // Each side the ray heads for can only lower t: from x 640 with d.x = 1200 and a right edge at
    // 1240, t is at most 600 / 1200 = 0.5.
    if (d.x > 0) t = std::min(t, (frame.x + frame.w - centre.x) / d.x);
    if (d.x < 0) t = std::min(t, (frame.x - centre.x) / d.x);
    if (d.y > 0) t = std::min(t, (frame.y + frame.h - centre.y) / d.y);
    if (d.y < 0) t = std::min(t, (frame.y - centre.y) / d.y);
    // A frame that doesn't hold the centre could give a negative t and put the marker on the side
    // away from the target.
    t = std::max(t, 0.0f);
    // Back along the ray out of every panel it ends in; each step only shortens it, so panels that
    // touch each other are left in turn.
    for (size_t pass = 0; pass <= keepOut.size(); ++pass) {
        bool moved = false;
        for (const RectF& r : keepOut) {
            // A panel over the centre itself is skipped, as no shortening of the ray could leave
            // it.
            if (!Within(centre + d * t, r) || Within(centre, r)) continue;
            const float entry = Entry(centre, d, r);
            if (entry < 0) continue;
            // Stops half a pixel before the panel along the longer axis, so rounding can't leave
            // the point inside: for d = (400, 300), t drops by 0.5 / 400 = 0.00125.
            t = std::max(0.0f, entry - 0.5f / std::max(std::fabs(d.x), std::fabs(d.y)));
            moved = true;
        }
        if (!moved) break;
    }
    return centre + d * t;
}

void EdgePointer::Start() {
    // Stored before Show, which overwrites the colours with faded copies; fading the live colour
    // instead would compound from update to update.
    if (arrow) arrowColor_ = arrow->color;
    if (glyph) glyphColor_ = glyph->color;
    if (backdrop) backdropColor_ = backdrop->color;
    Show();
}

bool EdgePointer::LevelOver() {
    if (!player_) player_ = scene().Find("Player");
    const auto* pc = player_ ? player_->GetComponent<PlayerController>() : nullptr;
    // Without a player the level isn't taken as over, so the pointer still works.
    return pc && (pc->EndLevel || pc->health <= 0);
}

// The level's ability buttons where they stand now (arc or row) and its sticks while they are drawn.
void EdgePointer::AddControls(std::vector<RectF>& rects) {
    // The scene is searched once, and the result is reused on later updates. If several objects
    // carry a layout, the last one is kept.
    if (!layoutSought_) {
        layoutSought_ = true;
        for (const auto& o : scene().objects()) {
            if (o->GetComponent<ControlLayout>()) layout_ = o.get();
        }
    }
    const auto* layout = layout_ ? layout_->GetComponent<ControlLayout>() : nullptr;
    if (!layout) return;
    auto add = [&](const GameObject* o) {
        const UIRect* r = o && o->activeInHierarchy() ? o->GetComponent<UIRect>() : nullptr;
        if (r) rects.push_back(r->ScreenRect());
    };
    for (const Ref<GameObject>& b : layout->buttons) add(b.get());
    for (const Ref<GameObject>& s : {layout->joystickL, layout->joystickR}) {
        const auto* stick = s ? s->GetComponent<Joystick>() : nullptr;
        if (stick && stick->enabled() && stick->drawn) add(s.get());
    }
}

std::vector<RectF> EdgePointer::Panels() {
    std::vector<RectF> rects;
    for (const auto& o : avoid) {
        const UIRect* r = o && o->activeInHierarchy() ? o->GetComponent<UIRect>() : nullptr;
        if (r) rects.push_back(r->ScreenRect());
    }
    AddPanels(rects);
    AddControls(rects);
    return rects;
}

void EdgePointer::Aim(Vec2 target, const std::vector<RectF>& panels) {
    const Vec2 centre{UiViewWidth() / 2, kUiViewHeight / 2};
    const RectF frame{edgeMargin, edgeMargin, UiViewWidth() - 2 * edgeMargin, kUiViewHeight - 2 * edgeMargin};
    std::vector<RectF> keepOut;
    // Growing the panels by the footprint lets Place treat the marker as a single point.
    for (const RectF& r : panels) keepOut.push_back(Inflated(r, footprint));
    point_ = Place(centre, target, frame, keepOut);
    // Screen y runs down; the angle counts counter-clockwise as seen.
    const Vec2 d = target - point_;
    // When the marker sits on the target there is no direction, so the last angle stays. A target
    // up and to the right, d = (100, -100), gives 45 degrees.
    if (std::fabs(d.x) > 1e-4f || std::fabs(d.y) > 1e-4f) angle_ = std::atan2(-d.y, d.x) * kRad2Deg;
}

void EdgePointer::Update() {
    const float dt = time().deltaTime;
    if (dt <= 0) return;  // paused: nothing moves or fades
    GameObject* target = LevelOver() ? nullptr : Target();
    Camera* cam = Camera::main(scene());
    pointing_ = false;
    if (target && cam) {
        const Vec3 at = target->position();
        const Vec2 seen = cam->WorldToScreenPoint(at);
        const Vec3 scale = target->lossyScale();
        const float size = targetReach * std::max(std::fabs(scale.x), std::fabs(scale.y));
        // Turns the target's world size into pixels by projecting a second point that far to its
        // right; the distance between the two follows the camera's zoom.
        const float reach = std::fabs(cam->WorldToScreenPoint({at.x + size, at.y, at.z}).x - seen.x);
        const std::vector<RectF> panels = Panels();
        // Tested against the panels as drawn, not the grown ones: what matters here is whether the
        // target's centre is covered.
        const bool underPanel =
            std::any_of(panels.begin(), panels.end(), [&](const RectF& r) { return Within(seen, r); });
        if (!InPlainView(seen, reach, inViewInset) || underPanel || Unseen(target)) {
            Aim(seen, panels);
            pointing_ = true;
            Pointing(target);
        }
    }
    const float step = fadeSeconds > 0 ? dt / fadeSeconds : 1;
    // While fading out, the position and angle keep their last values, so the marker fades where
    // it stood.
    shown_ = std::clamp(shown_ + (pointing_ ? step : -step), 0.0f, 1.0f);
    pulse_ += dt * kPulseHz;
    Show();
}

void EdgePointer::Show() {
    if (auto* rect = gameObject()->GetComponent<UIRect>()) {
        rect->anchorMin = rect->anchorMax = {0, 0};
        // Anchored at the bottom left, where y counts upward, so the screen's downward y is
        // flipped.
        rect->anchoredPosition = {point_.x, kUiViewHeight - point_.y};
    }
    if (arrow) {
        const float rad = angle_ / kRad2Deg;
        // Swings between arrowOffset and arrowOffset + 4 pixels, as the sine is mapped to 0..1.
        const float reach = arrowOffset + kPulsePixels * (0.5f + 0.5f * std::sin(pulse_ * 6.2831853f));
        // The arrow is moved out along the same angle it is turned by, so it stays on the side
        // facing the target.
        if (auto* rect = arrow->gameObject()->GetComponent<UIRect>())
            rect->anchoredPosition = {std::cos(rad) * reach, std::sin(rad) * reach};
        arrow->gameObject()->SetLocalRotation(angle_);
        arrow->color = Faded(arrowColor_, shown_);
    }
    if (glyph) glyph->color = Faded(glyphColor_, shown_);
    if (backdrop) backdrop->color = Faded(backdropColor_, shown_);
}
