/*
 * Keeps a queue of recent positions, oldest first: each update drops expired points from the
 * front, then may append the object's current position at the back.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/Time.h"

namespace {
constexpr float kMinStep = 0.05f;  // world units between recorded points
}

void TrailRenderer::Update() {
    const double now = Component::time().time;  // the field `time` hides the clock accessor
    while (!points_.empty() && (time <= 0 || now - points_.front().born > time)) points_.pop_front();
    // Expiry has already run, so a trail that stops emitting still shrinks away.
    if (!emitting || time <= 0) return;
    const Vec2 p = gameObject()->position().xy();
    // Compares squares to avoid a root: a move of (0.03, 0.03) gives 0.0018, below 0.0025, and
    // adds nothing.
    if (points_.empty() || (points_.back().position - p).SqrLength() >= kMinStep * kMinStep)
        points_.push_back({p, now});
}

void TrailRenderer::Describe(ClassInfo<TrailRenderer>& c) {
    c.Field("time", &TrailRenderer::time).Range(range::kDuration);
    c.Field("startWidth", &TrailRenderer::startWidth).Range(range::kLength);
    c.Field("endWidth", &TrailRenderer::endWidth).Range(range::kLength);
    c.Field("startColor", &TrailRenderer::startColor);
    c.Field("endColor", &TrailRenderer::endColor);
    c.Field("emitting", &TrailRenderer::emitting);
    c.Field("sortingLayerName", &TrailRenderer::sortingLayerName);
    c.Field("sortingOrder", &TrailRenderer::sortingOrder).Range(range::kSortingOrder);
}
