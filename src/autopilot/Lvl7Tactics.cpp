#include "autopilot/Lvl7Tactics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bosses/BallsContainerScript.h"
#include "bosses/Boss7ContainerScript.h"
#include "enemies/RocketController.h"
#include "enemies/ShooterBullet.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/PlayerController.h"

namespace {

constexpr float kGapX = 33;         // the middle gap: 11 units from the columns at x 22 and 44
constexpr float kGapHalfWidth = 3;  // inside this the gap is held gently
constexpr float kLinedUpY = 150;    // orbs above this are lined up for the columns
constexpr float kWindLean = 1.6f;   // how hard to lean against the wind's push
constexpr float kBallReach = 6;     // element balls closer than this are stepped off
constexpr float kBallMiss = 2.2f;   // a ball passing closer than this is stepped off
constexpr float kFighterAim = 14;   // fighters closer than this are shot before the orbs
constexpr float kFighterKeep = 9;   // and kept this far off

Vec2 Flat(Vec3 v) {
    return {v.x, v.y};
}

Boss7ContainerScript* Boss(Scene& scene) {
    GameObject* o = scene.Find("Boss7Container");
    auto* boss = o ? o->GetComponent<Boss7ContainerScript>() : nullptr;
    return boss && !boss->fallen() ? boss : nullptr;
}

// The columns are up while an orb is lined up or a column has not yet swept past the player.
bool ColumnsUp(Scene& scene, const Boss7ContainerScript& boss, Vec2 player) {
    for (GameObject* orb : {boss.FIRE.get(), boss.WATER.get(), boss.EARTH.get(), boss.WIND.get()}) {
        if (orb && orb->position().y > kLinedUpY) return true;
    }
    for (const auto& o : scene.objects()) {
        if (o->destroyPending() || !o->GetComponent<BallsContainerScript>()) continue;
        if (o->position().y > player.y - 5) return true;
    }
    return false;
}

Vec2 HoldTheGap(Vec2 player) {
    const float dx = kGapX - player.x;
    const float weight = std::fabs(dx) < kGapHalfWidth ? 0.4f : 2.0f;
    return {std::clamp(dx / kGapHalfWidth, -1.0f, 1.0f) * weight, 0};
}

// Across the path of a free element ball that is about to pass close (the spray's are fast).
Vec2 OffTheBalls(Scene& scene, Vec2 player) {
    Vec2 move;
    for (GameObject* r : scene.FindAllWithTag("Rocket")) {
        auto* rocket = r->GetComponent<RocketController>();
        if (!rocket || !rocket->isElement || r->parent() || rocket->exploded() || !rocket->rb) continue;
        const Vec2 v = rocket->rb->velocity();
        const Vec2 d = player - Flat(r->position());
        const float dist = d.Length();
        if (v.Length() < 0.5f || dist > kBallReach) continue;
        const Vec2 dir = v.Normalized();
        const float along = d.x * dir.x + d.y * dir.y;
        if (along < 0) continue;
        Vec2 across = d - dir * along;
        const float miss = across.Length();
        if (miss > kBallMiss) continue;
        across = miss < 0.05f ? Vec2{-dir.y, dir.x} : across * (1.0f / miss);
        move += across * (3.0f * (kBallReach - dist) / kBallReach + 0.5f);
    }
    return move;
}

// The live melee fighters, the boss's axe fighters among them.
std::vector<GameObject*> Fighters(Scene& scene) {
    std::vector<GameObject*> out;
    for (GameObject* e : scene.FindAllWithTag("Enemy")) {
        auto* s = e->GetComponent<ShooterBullet>();
        if (s && s->isMelee && s->health > 0 && !e->destroyPending()) out.push_back(e);
    }
    return out;
}

Vec2 KeepOffFighters(Scene& scene, Vec2 player) {
    Vec2 move;
    for (GameObject* f : Fighters(scene)) {
        const Vec2 d = player - Flat(f->position());
        const float dist = d.Length();
        if (dist < kFighterKeep && dist > 0.01f)
            move += d * ((kFighterKeep - dist) / (kFighterKeep * dist) * 1.5f);
    }
    return move;
}

}  // namespace

namespace lvl7tactics {

Vec2 Aim(Scene& scene, Vec2 player) {
    if (!Boss(scene)) return {};
    Vec2 best;
    float bestD = kFighterAim;
    for (GameObject* f : Fighters(scene)) {
        const Vec2 d = Flat(f->position()) - player;
        if (d.Length() < bestD) {
            bestD = d.Length();
            best = d.Normalized();
        }
    }
    return best;
}

bool Circling(const GameObject& enemy) {
    auto* orb = enemy.GetComponent<ShooterBullet>();
    return orb && orb->isBoss7;
}

Vec2 Steer(Scene& scene, Vec2 player) {
    Boss7ContainerScript* boss = Boss(scene);
    if (!boss) return {};
    Vec2 move = OffTheBalls(scene, player) + KeepOffFighters(scene, player);
    if (ColumnsUp(scene, *boss, player)) move += HoldTheGap(player);
    GameObject* p = boss->player.get();
    if (auto* pc = p ? p->GetComponent<PlayerController>() : nullptr) move -= pc->slowed * kWindLean;
    return move;
}

}  // namespace lvl7tactics
