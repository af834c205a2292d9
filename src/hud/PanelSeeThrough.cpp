/*
 * Fades HUD panels according to what is drawn beneath them. Each unpaused frame, Watched first
 * turns the player's and the boss's positions into screen points, then Covered tests each panel's
 * rectangle against those points, and Update moves the panel's alpha one step down or up. Covered
 * reads the stored points, so its answer is only as fresh as the last call to Watched.
 */
#include "hud/PanelSeeThrough.h"

#include <algorithm>

#include "level/BossHealthBar.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIRect.h"

void PanelSeeThrough::Describe(ClassInfo<PanelSeeThrough>& c) {
    c.Field("panels", &PanelSeeThrough::panels);
    c.Field("seeThroughAlpha", &PanelSeeThrough::seeThroughAlpha).Range(range::kUnit);
    c.Field("fadeSeconds", &PanelSeeThrough::fadeSeconds).Range(range::kDuration);
    c.Field("margin", &PanelSeeThrough::margin).Range(range::kPixelSize);
}

// Where the player and the fighting boss are drawn this frame, view pixels.
void PanelSeeThrough::Watched() {
    watchedCount_ = 0;
    const Camera* cam = Camera::main(scene());
    if (!cam) return;
    if (!player_) player_ = scene().Find("Player");
    bar_ = watch_.Current(scene());
    // At most two points are stored, which is the size of watched_; a missing or inactive object
    // adds none.
    for (const GameObject* o : {player_.get(), bar_ ? bar_->boss.get() : nullptr}) {
        if (o && o->activeInHierarchy()) watched_[watchedCount_++] = cam->WorldToScreenPoint(o->position());
    }
}

bool PanelSeeThrough::Covered(const CanvasGroup& panel) {
    const GameObject* o = panel.gameObject();
    const auto* rect = o && o->activeInHierarchy() ? o->GetComponent<UIRect>() : nullptr;
    // A hidden panel counts as uncovered, so its alpha climbs back toward 1.
    if (!rect) return false;
    const RectF r = rect->ScreenRect();
    for (int i = 0; i < watchedCount_; ++i) {
        const Vec2 p = watched_[i];
        if (p.x > r.x - margin && p.x < r.x + r.w + margin && p.y > r.y - margin && p.y < r.y + r.h + margin)
            return true;
    }
    return false;
}

void PanelSeeThrough::Update() {
    const float dt = time().deltaTime;
    if (dt <= 0) return;  // paused: the panels hold
    Watched();
    const float low = std::clamp(seeThroughAlpha, 0.0f, 1.0f);
    // The step is scaled to the distance between low and 1: with low 0.3, a 0.2 s fade and a 0.02
    // s frame it is 0.07, ten frames in all. A fade time of zero jumps at once.
    const float step = fadeSeconds > 0 ? (1 - low) * dt / fadeSeconds : 1;
    for (const auto& ref : panels) {
        CanvasGroup* group = ref.get();
        if (!group) continue;
        group->alpha = std::clamp(group->alpha + (Covered(*group) ? -step : step), low, 1.0f);
    }
}
