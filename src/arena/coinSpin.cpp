/*
 * Keeps turn rate and forward speed constant by setting both again every frame.
 */
#include "arena/coinSpin.h"

#include "arena/Homing.h"
#include "platform/core/Core.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
constexpr float kSpin = 500;  // degrees per second
// 500 degrees is about 8.73 radians, so the circle's radius is 2 / 8.73, about 0.23 units.
constexpr float kSpeed = 2;   // units per second
}  // namespace

void coinSpin::Describe(ClassInfo<coinSpin>&) {}

void coinSpin::Start() {
    rb = GetComponent<Rigidbody2D>();
}

void coinSpin::Update() {
    if (!rb) return;
    rb->SetAngularVelocity(kSpin);
    homing::Forward(*rb, *gameObject(), kSpeed);
}
