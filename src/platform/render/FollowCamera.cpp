/*
 * Eases a stored centre towards the target, confines it to the bounds and writes it to the object
 * with shake on top. base_ holds the centre without shake, so one frame's noise does not feed into
 * the next. The lens size is set before the clamp, which may read it back from the main camera.
 */
#include "platform/render/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace {
// Smooth noise from -1 to 1: a few sines at unrelated frequencies, so the shake never repeats visibly.
float Noise(float t, float seed) {
    // The weights 0.5, 0.3 and 0.2 add up to 1, which bounds the sum.
    constexpr float kTau = 6.2831853f;
    return std::sin(t * kTau * 3.1f + seed) * 0.5f + std::sin(t * kTau * 7.3f + seed * 2.1f) * 0.3f +
           std::sin(t * kTau * 13.1f + seed * 3.7f) * 0.2f;
}
}  // namespace

void FollowCamera::Update() {
    GameObject* self = gameObject();
    const float dt = time().deltaTime;
    // The first update takes over the object's own position; later ones overwrite it from base_.
    if (!placed_) {
        base_ = self->position().xy();
        placed_ = true;
    }
    if (GameObject* target = follow.get()) {
        const Vec2 goal = target->position().xy() + offset;
        // Closes about 95% of the gap in damping seconds at any frame rate; dt 0.05 with damping
        // 0.15 gives 1 - exp(-1) = 0.63.
        const float k = damping <= 0 ? 1.0f : 1.0f - std::exp(-dt * 3.0f / damping);
        base_ = base_ + (goal - base_) * k;
    }
    if (orthographicSize > 0) {
        if (Camera* main = Camera::main(scene())) main->orthographicSize = orthographicSize;
    }
    if (clampToBounds) {
        // The rig usually carries the camera as a child: then the scene's main camera gives the view.
        const Camera* cam = self->GetComponent<Camera>();
        if (!cam) cam = Camera::main(scene());
        const float hw = cam ? cam->drawnHalfWidth() : 0, hh = cam ? cam->drawnHalfHeight() : 0;
        auto clampAxis = [](float v, float lo, float hi) {
            // Bounds smaller than the view are centred, as std::clamp needs lo <= hi: -5..5 with
            // half width 8 gives lo 3, hi -3, result 0.
            return lo > hi ? (lo + hi) / 2 : std::clamp(v, lo, hi);
        };
        base_.x = clampAxis(base_.x, boundsMin.x + hw, boundsMax.x - hw);
        base_.y = clampAxis(base_.y, boundsMin.y + hh, boundsMax.y - hh);
    }
    Vec2 shake;
    if (amplitudeGain > 0) {
        // Adding up scaled steps keeps the noise continuous when frequencyGain changes.
        noiseTime_ += dt * std::max(frequencyGain, 0.0f);
        const float a = amplitudeGain * noiseScale;
        // Different seeds keep the two axes from moving in step.
        shake = {Noise(noiseTime_, 0.0f) * a, Noise(noiseTime_, 17.0f) * a};
    }
    const float z = self->position().z;
    self->SetPosition({base_.x + shake.x, base_.y + shake.y, z});
}

void FollowCamera::Describe(ClassInfo<FollowCamera>& c) {
    c.Field("follow", &FollowCamera::follow);
    c.Field("damping", &FollowCamera::damping).Range(range::kDuration);
    c.Field("offset", &FollowCamera::offset).Range(range::kOffset);
    c.Field("amplitudeGain", &FollowCamera::amplitudeGain).Range(range::kFactor);
    c.Field("frequencyGain", &FollowCamera::frequencyGain).Range(range::kFactor);
    c.Field("noiseScale", &FollowCamera::noiseScale).Range(range::kFactor);
    c.Field("clampToBounds", &FollowCamera::clampToBounds);
    c.Field("boundsMin", &FollowCamera::boundsMin).Range(range::kCoordinate);
    c.Field("boundsMax", &FollowCamera::boundsMax).Range(range::kCoordinate);
    c.Field("orthographicSize", &FollowCamera::orthographicSize).Range(range::kLength);
}
