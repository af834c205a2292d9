#include "hud/CameraShake.h"

#include "platform/render/ChromaticAberration.h"
#include "platform/render/FollowCamera.h"
#include "progress/GameOptions.h"

namespace {
constexpr float kAberrationStep = 0.05f;
constexpr float kAberrationHeld = 0.5f;
}  // namespace

void CameraShake::Start() {
    GameObject* holder = volume ? volume.get() : gameObject();
    aberrationProfile_ = holder->GetComponent<ChromaticAberration>();
    if (!aberrationProfile_) aberrationProfile_ = holder->GetComponentInChildren<ChromaticAberration>(true);
}

void CameraShake::Update() {
    if (timer > 0) {
        timer = timer - 1;
    } else if (followCamera) {
        followCamera->amplitudeGain = 0;
    }
    ChromaticAberration* fx = aberrationProfile_.get();
    if (!fx) return;
    if (!OptionsStore::Of(engine()).On(GameOptions::kAberration)) {
        fx->intensity = 0;  // the player turned the effect off
        return;
    }
    if (aberrationCont >= 1 && fx->intensity < kAberrationHeld) {
        fx->intensity += kAberrationStep;
    }
    if (aberrationCont == 0 && fx->intensity >= 0) {
        fx->intensity -= kAberrationStep;
    }
}

void CameraShake::ShakeMessage(Vec2 durMag) {
    if (!followCamera) return;
    // The player's shake choice scales every request; off means none at all.
    durMag.y *= static_cast<float>(OptionsStore::Of(engine()).Get(GameOptions::kScreenShake)) / 100.0f;
    if (durMag.y <= 0) return;
    // A weaker shake never cuts a stronger one short; an equal one restarts the count.
    if (durMag.y >= followCamera->amplitudeGain) {
        timer = durMag.x;
        followCamera->amplitudeGain = durMag.y;
    }
}

void CameraShake::SetAberation(bool a) {
    aberrationCont += a ? 1 : -1;
}

void CameraShake::setAberrationToCero() {
    aberrationCont = 0;
}

void CameraShake::SetAberationValue() {
    // A jump to full strength is a flash: skipped when the player turned flashes off.
    if (!OptionsStore::Of(engine()).On(GameOptions::kFlashes)) return;
    if (aberrationProfile_) aberrationProfile_->intensity = 1;
}

void CameraShake::Describe(ClassInfo<CameraShake>& c) {
    c.Field("volume", &CameraShake::volume);
    c.Field("aberration", &CameraShake::aberration);
    c.Field("aberrationCont", &CameraShake::aberrationCont).Range(range::kFrames);
    c.Field("timer", &CameraShake::timer).Range(range::kClock);
    c.Field("followCamera", &CameraShake::followCamera);

    c.Method("ShakeMessage", &CameraShake::ShakeMessage);
    c.Method("SetAberation", &CameraShake::SetAberation);
    c.Method("setAberrationToCero", &CameraShake::setAberrationToCero);
    c.Method("SetAberationValue", &CameraShake::SetAberationValue);
}
