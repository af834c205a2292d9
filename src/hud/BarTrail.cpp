/*
 * Each Update stretches the image between the slider's present value and a trailing value that
 * waits, then sinks to meet it. The starting values make the first Update snap the trail to the
 * bar.
 */
#include "hud/BarTrail.h"

#include <algorithm>

#include "platform/ui/Slider.h"
#include "platform/ui/UIRect.h"

void BarTrail::Describe(ClassInfo<BarTrail>& c) {
    c.Field("slider", &BarTrail::slider);
    c.Field("holdSeconds", &BarTrail::holdSeconds).Range(range::kDuration);
    c.Field("drainPerSecond", &BarTrail::drainPerSecond).Range(range::kFactor);
}

void BarTrail::Update() {
    const Slider* bar = slider.get();
    auto* rect = GetComponent<UIRect>();
    if (!bar || !rect) return;
    const float value = bar->normalizedValue();
    if (value < lastValue_) held_ = 0;  // every new hit holds the chip again
    lastValue_ = value;
    if (trail_ < value) {
        trail_ = value;  // full at the start, and healing shows at once
        held_ = 0;
    } else if (trail_ > value) {
        if (held_ < holdSeconds) {
            held_ += time().unscaledDeltaTime;
        } else {
            // Unscaled time keeps this independent of the game's time scale. A drop from 0.8 to
            // 0.6 drains in 0.25 s at the default rate.
            trail_ = std::max(value, trail_ - drainPerSecond * time().unscaledDeltaTime);
        }
    }
    rect->anchorMin = {value, 0};
    rect->anchorMax = {trail_, 1};
    rect->sizeDelta = {0, 0};
    rect->anchoredPosition = {0, 0};
}
