/*
 * Steps a clip found in the AnimationLibrary through time and writes its sampled tracks onto the
 * object. Play sets state_, clip_ and time_ together, Update advances time_, and both end in
 * Apply, which does the writing. time_ is kept finite and non-negative; for looping clips it runs
 * on past the length and Apply wraps a copy.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/AnimationLibrary.h"
#include "platform/render/SpriteRenderer.h"

void Animator::Start() {
    // A state already started by an earlier Play is kept.
    if (!defaultState.empty() && state_.empty()) Play(defaultState);
}

void Animator::Play(const std::string& state, int /*layer*/, float normalizedTime) {
    const AnimationLibrary* lib =
        gameObject() && gameObject()->scene() ? engine().service<AnimationLibrary>() : nullptr;
    const AnimationState* clip = lib ? lib->Find(controller, state) : nullptr;
    // On a failed lookup the previous clip plays on untouched.
    if (!clip) {
        WarnOnce("animator:" + controller + ":" + state, "animation state \"" + state + "\" not found in \"" +
                                                             controller + "\" (on " +
                                                             (gameObject() ? gameObject()->name : "?") + ")");
        return;
    }
    state_ = state;
    clip_ = clip;
    const float start = std::max(0.0f, normalizedTime) * clip->length;
    // An infinite start on a zero-length clip gives NaN, which fails start == start and becomes 0.
    time_ = start == start ? std::min(start, std::numeric_limits<float>::max()) : 0.0f;
    Apply();
}

float Animator::normalizedTime() const {
    if (!clip_ || !(clip_->length > 0)) return 0;
    return std::min(time_ / clip_->length, std::numeric_limits<float>::max());
}

void Animator::Update() {
    if (!clip_) return;
    // Saturating: a script's huge speed must not run the time to infinity (and the sampling into NaN).
    const float next = time_ + time().deltaTime * speed;
    time_ = next == next ? std::clamp(next, 0.0f, std::numeric_limits<float>::max()) : 0.0f;
    // A clip that does not loop holds its last pose, with normalizedTime at 1.
    if (!clip_->loop && time_ > clip_->length) time_ = clip_->length;
    Apply();
}

void Animator::Apply() {
    GameObject* o = gameObject();
    if (!clip_ || !o) return;
    float t = time_;
    // Time 2.5 on a clip of length 1 samples at 0.5; a zero length would make fmod return NaN.
    if (clip_->loop && clip_->length > 0) t = std::fmod(t, clip_->length);
    SpriteRenderer* sr = o->GetComponent<SpriteRenderer>();
    if (sr) {
        if (const std::string* s = clip_->SpriteAt(t)) sr->sprite = *s;
        if (!clip_->color.empty()) sr->color = AnimationState::Sample(clip_->color, t);
    }
    if (!clip_->scale.empty()) {
        const Vec2 s = AnimationState::Sample(clip_->scale, t);
        // The track is 2D, so the object's own z is carried over.
        o->SetLocalScale({s.x, s.y, o->localScale().z});
    }
    if (!clip_->position.empty()) {
        const Vec2 p = AnimationState::Sample(clip_->position, t);
        o->SetLocalPosition({p.x, p.y, o->localPosition().z});
    }
    if (!clip_->rotation.empty()) o->SetLocalRotation(AnimationState::Sample(clip_->rotation, t));
}

void Animator::Describe(ClassInfo<Animator>& c) {
    c.Field("controller", &Animator::controller);
    c.Field("defaultState", &Animator::defaultState).Asset("state");
    c.Field("speed", &Animator::speed).Range(-kMaxSpeed, kMaxSpeed);
}
