/*
 * Turns what surrounds the player into touches on ability buttons. When no press is waiting to be
 * lifted and the pause is over, Touches has Look count the threats and Choose pick the first
 * fitting button that is ready, then presses the centre of its rectangle. The pending release and
 * the pause live in the object between calls, so Touches has to be called once per frame.
 */
#include "autopilot/AbilityPilot.h"

#include "abilities/FireRateUpScript.h"
#include "abilities/LifeStealScript.h"
#include "abilities/RollScript.h"
#include "abilities/VanishScript.h"
#include "abilities/allDirectionsScript.h"
#include "abilities/parryButtonScript.h"
#include "autopilot/Lvl8Tactics.h"
#include "platform/ui/UIRect.h"
#include "player/PlayerController.h"

namespace {
// Differs from the id Autopilot uses for its own taps, since both touches can be sent in the same
// frame.
constexpr int kTouchId = 4343;
constexpr int kPressGap = 12;  // frames between two presses, so one ability's effect shows before the next

Vec2 Flat(Vec3 v) {
    return {v.x, v.y};
}

// The ability button of that name, when it is in the level and ready.
bool Ready(Scene& scene, const char* name) {
    // A button absent from the level counts as not ready, so Choose moves on to its next rule.
    GameObject* o = scene.Find(name);
    if (!o || o->destroyPending()) return false;
    if (auto* a = o->GetComponent<RollScript>()) return a->fireRateUpCD == 0;
    if (auto* a = o->GetComponent<FireRateUpScript>()) return a->fireRateUpCD == 0;
    if (auto* a = o->GetComponent<parryButtonScript>()) return a->CD == 0;
    if (auto* a = o->GetComponent<LifeStealScript>()) return a->CD == 0;
    if (auto* a = o->GetComponent<VanishScript>()) return a->CD == 0;
    if (auto* a = o->GetComponent<allDirectionsScript>()) return a->CD == 0;
    return false;
}
}  // namespace

AbilityPilot::Threats AbilityPilot::Look(Scene& scene, GameObject* player) {
    Threats t;
    const Vec2 p = Flat(player->position());
    for (GameObject* e : scene.FindAllWithTag("Enemy")) {
        const float d = (Flat(e->position()) - p).Length();
        t.closest = std::min(t.closest, d);
        // The counts overlap: an enemy 2 units away adds to near, around and inRange alike.
        t.near += d < 3;
        t.around += d < 9;
        t.inRange += d < 15;
    }
    for (const char* tag : {"EnemyBullet", "Rocket"}) {
        for (GameObject* b : scene.FindAllWithTag(tag)) t.shots += (Flat(b->position()) - p).Length() < 5;
    }
    return t;
}

const char* AbilityPilot::Choose(Scene& scene, GameObject* player, const Threats& t, Vec2 moving) {
    const auto* pc = player->GetComponent<PlayerController>();
    const bool hurt = pc && pc->health < pc->maxHealth;
    const bool low = pc && pc->health <= 1;
    // With the early abilities only (no vanish yet), the boost is the best answer to a small crowd too.
    const bool few = !scene.Find("VanishButton");
    struct Rule {
        const char* button;
        bool when;
    };
    // Order is priority. For an unhurt player with more than 1 health, moving at 0.5 with one
    // enemy 2.8 units away and no shots, parry and vanish don't apply, so roll is tried first.
    const Rule rules[] = {
        {"ParryButton", t.shots > 0 || t.closest < 2.5f},
        {"VanishButton", (low && (t.near > 0 || t.shots > 0)) || (hurt && (t.near > 0 || t.shots > 0)) ||
                             t.near >= 2 || (t.near > 0 && t.shots > 0) ||
                             (t.shots >= 3 && lvl8tactics::BossUp(scene))},
        {"RollButton", (t.near > 0 || t.shots > 0) && moving.Length() > 0.3f},
        {"AllDirectionsButton", t.around >= 4},
        {"LifeStealButton", (hurt && t.around >= 2) || t.around >= 5},
        {"FireRateButton", t.inRange >= 3 || (t.inRange >= 2 && few)},
    };
    for (const Rule& r : rules) {
        if (r.when && Ready(scene, r.button)) return r.button;
    }
    return nullptr;
}

std::vector<Touch> AbilityPilot::Touches(Scene& scene, GameObject* player, Vec2 moving) {
    if (release_) {
        // The lift goes before the pause and the player check, so a press is ended even if the
        // player is gone by then.
        const Vec2 at = *release_;
        release_.reset();
        return {Touch{kTouchId, at, 2}};
    }
    if (cooldown_ > 0) {
        --cooldown_;
        return {};
    }
    const char* button = player ? Choose(scene, player, Look(scene, player), moving) : nullptr;
    GameObject* o = button ? scene.Find(button) : nullptr;
    auto* rect = o ? o->GetComponent<UIRect>() : nullptr;
    // Leaving here sets no pause, so the choice is made afresh on the next call.
    if (!rect) return {};
    const RectF r = rect->ScreenRect();
    release_ = Vec2{r.x + r.w / 2, r.y + r.h / 2};
    // The lift doesn't use up the pause: after a press in frame 0 and its lift in frame 1, frames
    // 2 to 13 count down and frame 14 is the earliest next press.
    cooldown_ = kPressGap;
    return {Touch{kTouchId, *release_, 0}};
}
