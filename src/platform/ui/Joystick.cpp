/*
 * Turns a raw deflection into axis readings and into the knob's drawing position. SetInput stores
 * a vector of length 1 at most; Horizontal and Vertical pass it through the dead zone and then
 * optional snapping. Drawing uses the raw vector instead, so the knob moves even inside the dead
 * zone.
 */
#include "platform/ui/Joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UIRect.h"

namespace {
// Half of a 45-degree sector: the snapped directions are the eight compass points.
const float kSnapSector = std::tan(22.5f * kDeg2Rad);
}  // namespace

// Rescales the length and keeps the direction: with deadZone 0.2, a length of 0.6 becomes (0.6 -
// 0.2) / 0.8 = 0.5.
Vec2 Joystick::Effective() const {
    const float length = input_.Length();
    if (length <= deadZone || length <= 0) return {};
    if (deadZone <= 0) return input_;
    // Keeps the divisor below above zero for a deadZone of 1 or more.
    const float dz = std::min(deadZone, 0.999f);
    const float rescaled = std::min((length - dz) / (1 - dz), 1.0f);
    return input_ * (rescaled / length);
}

float Joystick::Snap(float v, bool horizontal) const {
    const Vec2 e = Effective();
    // Needed at rest: with both axes 0 the sector test is 0 < 0, which fails, and the result would
    // be -1.
    if (v == 0) return 0;
    // Near the other axis this axis reads 0: |own| < tan(22.5 deg) * |other|.
    const float own = std::fabs(horizontal ? e.x : e.y);
    const float other = std::fabs(horizontal ? e.y : e.x);
    if (own < kSnapSector * other) return 0;
    return v > 0 ? 1.0f : -1.0f;
}

float Joystick::Horizontal() const {
    const float v = Effective().x;
    return snapX ? Snap(v, true) : v;
}

float Joystick::Vertical() const {
    const float v = Effective().y;
    return snapY ? Snap(v, false) : v;
}

RectF Joystick::ScreenRect() const {
    const UIRect* r = GetComponent<UIRect>();
    return r ? r->ScreenRect() : RectF{};
}

void Joystick::SetInput(Vec2 v) {
    // A NaN length would pass the clamp below unnoticed, so a non-finite input counts as centred.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) v = {};
    const float length = v.Length();
    input_ = length > 1 ? v / length : v;
}

float Joystick::baseRadius() const {
    if (baseSize > 0) return baseSize / 2;
    const RectF r = ScreenRect();
    return std::min(r.w, r.h) / 2;
}

Vec2 Joystick::handleOffset() const {
    const float travel = baseRadius() * handleRange;
    // Deflection is y up; view pixels are y down.
    return {input_.x * travel, -input_.y * travel};
}

Vec2 Joystick::baseCenter() const {
    // The floating flag is not consulted, so a fixed stick also needs SetBaseCenter when pointerId
    // is set.
    if (pointerId >= 0) return baseCenter_;
    const RectF r = ScreenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

void Joystick::Describe(ClassInfo<Joystick>& c) {
    c.Field("floating", &Joystick::floating);
    c.Field("role", &Joystick::role).Range(0, 1);
    c.Field("handleRange", &Joystick::handleRange).Range(range::kFactor);
    c.Field("deadZone", &Joystick::deadZone).Range(range::kUnit);
    c.Field("snapX", &Joystick::snapX);
    c.Field("snapY", &Joystick::snapY);
    c.Field("baseSize", &Joystick::baseSize).Range(range::kPixelSize);
    c.Field("baseSprite", &Joystick::baseSprite).Asset("sprite");
    c.Field("knobSprite", &Joystick::knobSprite).Asset("sprite");
    c.Field("drawn", &Joystick::drawn);
}
