/*
 * Plays one animation state when the object starts, passing speed as the starting phase, not a
 * rate.
 */
#include "hud/randomSpeedAnim.h"

#include "platform/render/Animator.h"

void randomSpeedAnim::Describe(ClassInfo<randomSpeedAnim>& c) {
    c.Field("speed", &randomSpeedAnim::speed).Range(range::kSpeed);
}

void randomSpeedAnim::Start() {
    if (auto* anim = GetComponent<Animator>()) anim->Play("VornBounce", 0, speed);
}
