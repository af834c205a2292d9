/*
 * Waits until the projectile above it reports a hit, then counts game time and fades the sprite
 * out.
 */
#include "player/ArrowShaft.h"

#include <algorithm>

#include "platform/render/SpriteRenderer.h"
#include "player/bulletController.h"

void ArrowShaft::Describe(ClassInfo<ArrowShaft>& c) {
    c.Field("stuckSeconds", &ArrowShaft::stuckSeconds).Range(range::kDuration);
    c.Field("fadeSeconds", &ArrowShaft::fadeSeconds).Range(range::kDuration);
}

void ArrowShaft::Start() {
    // Takes the nearest ancestor with a bulletController.
    for (GameObject* o = gameObject()->parent(); o && !shot_; o = o->parent())
        shot_ = o->GetComponent<bulletController>();
    sprite_ = GetComponent<SpriteRenderer>();
    if (sprite_) alpha_ = sprite_->color.a;
}

void ArrowShaft::Update() {
    SpriteRenderer* sprite = sprite_.get();
    if (!shot_ || !sprite || !sprite->enabled() || !shot_->hitted()) return;
    since_ += time().deltaTime;
    const float fade = since_ - stuckSeconds;
    if (fade < 0) return;
    // With the default times, 0.95 seconds after the hit gives 1 - 0.15 / 0.3 = 0.5. A fadeSeconds
    // of zero hides the shaft at once.
    const float share = fadeSeconds > 0 ? std::clamp(1 - fade / fadeSeconds, 0.0f, 1.0f) : 0;
    sprite->color.a = alpha_ * share;
    if (share <= 0) sprite->SetEnabled(false);
}
