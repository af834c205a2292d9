#include "hud/BossPointer.h"

#include <algorithm>
#include <cmath>

#include "level/BossHealthBar.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "player/PlayerController.h"

namespace {
constexpr float kPulseHz = 1.6f;   // the arrow's nudge toward the boss, per second
constexpr float kPulsePixels = 4;  // and how far it goes

RectF Inflated(const RectF& r, float by) {
    return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

// Ray parameter at which the ray centre + d * t enters `r` (the centre lies outside it), or -1 when it
// never does.
float Entry(Vec2 centre, Vec2 d, const RectF& r) {
    float tin = 0, tout = 1e30f;
    const float o[2] = {centre.x, centre.y}, v[2] = {d.x, d.y};
    const float lo[2] = {r.x, r.y}, hi[2] = {r.x + r.w, r.y + r.h};
    for (int a = 0; a < 2; ++a) {
        if (std::fabs(v[a]) < 1e-9f) {
            if (o[a] <= lo[a] || o[a] >= hi[a]) return -1;
            continue;
        }
        float t1 = (lo[a] - o[a]) / v[a], t2 = (hi[a] - o[a]) / v[a];
        if (t1 > t2) std::swap(t1, t2);
        tin = std::max(tin, t1);
        tout = std::min(tout, t2);
    }
    return tin <= tout ? tin : -1;
}

Color Faded(Color c, float share) {
    c.a *= share;
    return c;
}
}  // namespace

void BossPointer::Describe(ClassInfo<BossPointer>& c) {
    c.Field("arrow", &BossPointer::arrow);
    c.Field("glyph", &BossPointer::glyph);
    c.Field("backdrop", &BossPointer::backdrop);
    c.Field("avoid", &BossPointer::avoid);
    c.Field("edgeMargin", &BossPointer::edgeMargin);
    c.Field("footprint", &BossPointer::footprint);
    c.Field("arrowOffset", &BossPointer::arrowOffset);
    c.Field("inViewInset", &BossPointer::inViewInset);
    c.Field("fadeSeconds", &BossPointer::fadeSeconds);
}

bool BossPointer::Within(Vec2 p, const RectF& r) {
    return p.x > r.x && p.x < r.x + r.w && p.y > r.y && p.y < r.y + r.h;
}

Vec2 BossPointer::Place(Vec2 centre, Vec2 target, const RectF& frame, const std::vector<RectF>& keepOut) {
    const Vec2 d = target - centre;
    if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) return centre;
    // Where the ray leaves the frame, or the target itself when it lies inside the frame.
    float t = 1;
    if (d.x > 0) t = std::min(t, (frame.x + frame.w - centre.x) / d.x);
    if (d.x < 0) t = std::min(t, (frame.x - centre.x) / d.x);
    if (d.y > 0) t = std::min(t, (frame.y + frame.h - centre.y) / d.y);
    if (d.y < 0) t = std::min(t, (frame.y - centre.y) / d.y);
    t = std::max(t, 0.0f);
    // Back along the ray out of every panel it ends in; each step only shortens it, so panels that
    // touch each other are left in turn.
    for (size_t pass = 0; pass <= keepOut.size(); ++pass) {
        bool moved = false;
        for (const RectF& r : keepOut) {
            if (!Within(centre + d * t, r) || Within(centre, r)) continue;
            const float entry = Entry(centre, d, r);
            if (entry < 0) continue;
            t = std::max(0.0f, entry - 0.5f / std::max(std::fabs(d.x), std::fabs(d.y)));
            moved = true;
        }
        if (!moved) break;
    }
    return centre + d * t;
}

void BossPointer::Start() {
    if (arrow) arrowColor_ = arrow->color;
    if (glyph) {
        glyphColor_ = glyphDefault_ = glyph->color;
        glyphSprite_ = glyph->sprite;
    }
    if (backdrop) backdropColor_ = backdrop->color;
    Show();
}

GameObject* BossPointer::Boss() {
    bar_ = watch_.Current(scene());
    GameObject* boss = bar_ ? bar_->boss.get() : nullptr;
    return boss && boss->activeInHierarchy() ? boss : nullptr;
}

bool BossPointer::LevelOver() {
    if (!player_) player_ = scene().Find("Player");
    const auto* pc = player_ ? player_->GetComponent<PlayerController>() : nullptr;
    return pc && (pc->EndLevel || pc->health <= 0);
}

std::vector<RectF> BossPointer::Panels(const BossHealthBar* bar) const {
    std::vector<RectF> rects;
    auto add = [&](const GameObject* o) {
        const UIRect* r = o && o->activeInHierarchy() ? o->GetComponent<UIRect>() : nullptr;
        if (r) rects.push_back(r->ScreenRect());
    };
    for (const auto& o : avoid) add(o.get());
    if (bar) add(bar->gameObject());
    return rects;
}

void BossPointer::Aim(Vec2 target, const std::vector<RectF>& panels) {
    const Vec2 centre{UiViewWidth() / 2, kUiViewHeight / 2};
    const RectF frame{edgeMargin, edgeMargin, UiViewWidth() - 2 * edgeMargin, kUiViewHeight - 2 * edgeMargin};
    std::vector<RectF> keepOut;
    for (const RectF& r : panels) keepOut.push_back(Inflated(r, footprint));
    point_ = Place(centre, target, frame, keepOut);
    // Screen y runs down; the angle counts counter-clockwise as seen.
    const Vec2 d = target - point_;
    if (std::fabs(d.x) > 1e-4f || std::fabs(d.y) > 1e-4f) angle_ = std::atan2(-d.y, d.x) * kRad2Deg;
}

void BossPointer::Update() {
    const float dt = time().deltaTime;
    if (dt <= 0) return;  // paused: nothing moves or fades
    GameObject* boss = LevelOver() ? nullptr : Boss();
    Camera* cam = Camera::main(scene());
    pointing_ = false;
    if (boss && cam) {
        const Vec2 target = cam->WorldToScreenPoint(boss->position());
        const std::vector<RectF> panels = Panels(bar_.get());
        const RectF screen{inViewInset, inViewInset, UiViewWidth() - 2 * inViewInset,
                           kUiViewHeight - 2 * inViewInset};
        const bool underPanel =
            std::any_of(panels.begin(), panels.end(), [&](const RectF& r) { return Within(target, r); });
        if (!Within(target, screen) || underPanel) {
            Aim(target, panels);
            pointing_ = true;
            const SpriteRenderer* sr = boss->GetComponent<SpriteRenderer>();
            if (glyph) GlyphOf(sr);
        }
    }
    const float step = fadeSeconds > 0 ? dt / fadeSeconds : 1;
    shown_ = std::clamp(shown_ + (pointing_ ? step : -step), 0.0f, 1.0f);
    pulse_ += dt * kPulseHz;
    Show();
}

// The boss's own picture and tint; the template's glyph for a boss drawn by its parts.
void BossPointer::GlyphOf(const SpriteRenderer* sr) {
    if (sr && !sr->sprite.empty()) {
        glyph->sprite = sr->sprite;
        glyphColor_ = {sr->color.r, sr->color.g, sr->color.b, 1};
    } else {
        glyph->sprite = glyphSprite_;
        glyphColor_ = glyphDefault_;
    }
}

void BossPointer::Show() {
    if (auto* rect = gameObject()->GetComponent<UIRect>()) {
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->anchoredPosition = {point_.x, kUiViewHeight - point_.y};
    }
    if (arrow) {
        const float rad = angle_ / kRad2Deg;
        const float reach = arrowOffset + kPulsePixels * (0.5f + 0.5f * std::sin(pulse_ * 6.2831853f));
        if (auto* rect = arrow->gameObject()->GetComponent<UIRect>())
            rect->anchoredPosition = {std::cos(rad) * reach, std::sin(rad) * reach};
        arrow->gameObject()->SetLocalRotation(angle_);
        arrow->color = Faded(arrowColor_, shown_);
    }
    if (glyph) glyph->color = Faded(glyphColor_, shown_);
    if (backdrop) backdrop->color = Faded(backdropColor_, shown_);
}
