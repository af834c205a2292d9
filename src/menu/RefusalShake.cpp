/*
 * Moves a UI element along x by a fading sine and then restores its place. Shake finds or adds the
 * component, Begin starts the countdown, and Update works out the offset until left_ runs out.
 */
#include "menu/RefusalShake.h"

#include <cmath>
#include <numbers>

#include "platform/ui/UIRect.h"

void RefusalShake::Describe(ClassInfo<RefusalShake>& c) {
    c.Field("seconds", &RefusalShake::seconds).Range(range::kDuration);
    c.Field("distance", &RefusalShake::distance).Range(range::kPixels);
    c.Field("swings", &RefusalShake::swings).Range(range::kCount);
}

void RefusalShake::Shake(GameObject* element) {
    if (!element || !element->GetComponent<UIRect>()) return;
    auto* shake = element->GetComponent<RefusalShake>();
    if (!shake) shake = element->AddComponent<RefusalShake>();
    shake->Begin();
}

void RefusalShake::Begin() {
    auto* rect = GetComponent<UIRect>();
    if (!rect) return;
    // The home place is read only when no shake is running; a restart in mid-swing would otherwise
    // store a displaced position.
    if (left_ <= 0) home_ = rect->anchoredPosition;
    left_ = seconds > 0 ? seconds : 0;
}

void RefusalShake::Update() {
    if (left_ <= 0) return;
    auto* rect = GetComponent<UIRect>();
    if (!rect) return;
    left_ -= time().unscaledDeltaTime;
    if (left_ <= 0) {
        rect->anchoredPosition = home_;
        return;
    }
    const float done = 1 - left_ / seconds;  // 0 .. 1 through the shake, easing out
    // With the defaults, done = 1/16 gives sin(pi/2) = 1 and an offset of 9 * 15/16, about 8.4.
    const float swing = std::sin(2 * std::numbers::pi_v<float> * swings * done) * distance * (1 - done);
    rect->anchoredPosition = home_ + Vec2{swing, 0};
}
