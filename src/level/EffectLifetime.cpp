/*
 * Schedules its object's removal once, at start; a negative delay is raised to 0 first.
 */
#include "level/EffectLifetime.h"

#include <algorithm>

#include "platform/core/Core.h"

void EffectLifetime::Describe(ClassInfo<EffectLifetime>& c) {
    c.Field("seconds", &EffectLifetime::seconds).Range(range::kDuration);
}

void EffectLifetime::Start() {
    scene().Destroy(gameObject(), std::max(seconds, 0.0f));
}
