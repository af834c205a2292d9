/*
 * Moves a progress value up or down between 0 and 1 on each unpaused update and derives the
 * camera's zoom from it, so a fight that ends midway eases back from wherever the view stands.
 * Start has to come first: it finds the camera and stores the zoom that the ease returns to.
 */
#include "hud/BossFightZoom.h"

#include <algorithm>

#include "level/BossHealthBar.h"
#include "platform/render/Camera.h"

void BossFightZoom::Describe(ClassInfo<BossFightZoom>& c) {
    c.Field("camera", &BossFightZoom::camera);
    c.Field("bossZoom", &BossFightZoom::bossZoom).Range(range::kZoom);
    c.Field("seconds", &BossFightZoom::seconds).Range(range::kDuration);
    c.Field("reach", &BossFightZoom::reach).Range(0, 100000);
}

float BossFightZoom::Eased(float sceneZoom, float fightZoom, float progress) {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    // Smoothstep, level at both ends: at progress 0.25 the weight is 0.0625 * 2.5 = 0.156, so 1
    // toward 0.6 gives about 0.94.
    return sceneZoom + (fightZoom - sceneZoom) * p * p * (3 - 2 * p);
}

void BossFightZoom::Start() {
    if (!camera) camera = gameObject()->GetComponent<Camera>();
    if (camera) sceneZoom_ = camera->zoom;
}

bool BossFightZoom::FightOn() {
    bar_ = watch_.Current(scene());
    if (!bar_) return false;
    if (reach <= 0) return true;
    const GameObject* boss = bar_->boss.get();
    return boss &&
           (boss->position().xy() - camera->gameObject()->position().xy()).SqrLength() <= reach * reach;
}

void BossFightZoom::Update() {
    const float dt = time().deltaTime;
    if (!camera || dt <= 0) return;  // paused: the view holds
    // Zero seconds makes the change complete in one update instead of dividing by zero.
    const float step = seconds > 0 ? dt / seconds : 1;
    progress_ = std::clamp(progress_ + (FightOn() ? step : -step), 0.0f, 1.0f);
    camera->zoom = Eased(sceneZoom_, bossZoom, progress_);
}
