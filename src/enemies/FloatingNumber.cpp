/*
 * Moves a number upward by frame time and fades its text, while the removal is scheduled once at
 * start from lifetime.
 */
#include "enemies/FloatingNumber.h"

#include <algorithm>

#include "platform/core/Core.h"
#include "platform/render/WorldText.h"

void FloatingNumber::Describe(ClassInfo<FloatingNumber>& c) {
    c.Field("riseSpeed", &FloatingNumber::riseSpeed).Range(range::kSpeed);
    c.Field("lifetime", &FloatingNumber::lifetime).Range(range::kDuration);
    c.Field("fadeTime", &FloatingNumber::fadeTime).Range(range::kDuration);
}

void FloatingNumber::Start() {
    text_ = gameObject()->GetComponentInChildren<WorldText>(true);
    if (text_) startAlpha_ = text_->color.a;
    scene().Destroy(gameObject(), std::max(lifetime, 0.0f));
}

void FloatingNumber::Update() {
    const float dt = time().deltaTime;
    age_ += dt;
    GameObject* o = gameObject();
    o->SetPosition(o->position() + Vec3(0, riseSpeed * dt, 0));
    // A fadeTime of 0 would divide by zero below, so such a number stays at its starting opacity.
    if (!text_ || fadeTime <= 0) return;
    // Only the opacity changes, so a critical hit's red stays red while it fades.
    const float left = lifetime - age_;
    // With lifetime 0.8 and fadeTime 0.4, age 0.6 leaves 0.2 s, which gives half the starting
    // opacity.
    text_->color.a = startAlpha_ * std::clamp(left / fadeTime, 0.0f, 1.0f);
}
