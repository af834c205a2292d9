#include "autopilot/Lvl456Tactics.h"

#include <algorithm>
#include <cmath>

#include "enemies/ShooterBullet.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {

constexpr float kOrbReach = 11;          // orbs closer than this are shot first
constexpr float kCloseEnemy = 7;         // a square this close is shot before the boss
constexpr float kBossReach = 24;         // the boss is shot from no farther than this
constexpr float kBoss6Distance = 15;     // how far to keep from the sixth boss
constexpr float kSpearDistance = 16;     // how far to keep from the visible spear boss
constexpr float kBoss5Distance = 17;     // how far to fight the fifth boss from
constexpr float kStragglerDistance = 20; // enemies farther than this are walked up to
constexpr Vec2 kArenaMiddle{33, 138};    // the middle of the arenas of these levels

Vec2 Flat(Vec3 v) { return {v.x, v.y}; }

bool Alive(GameObject* o) { return o && o->activeInHierarchy() && !o->destroyPending(); }

ShooterBullet* BossWith(Scene& scene, bool (*has)(const ShooterBullet&)) {
    for (GameObject* e : scene.FindAllWithTag("Enemy")) {
        auto* s = e->GetComponent<ShooterBullet>();
        if (s && Alive(e) && s->health > 0 && has(*s)) return s;
    }
    return nullptr;
}

ShooterBullet* Boss6(Scene& scene) {
    return BossWith(scene, [](const ShooterBullet& s) { return s.isBoss6; });
}

ShooterBullet* SpearBoss(Scene& scene) {
    return BossWith(scene, [](const ShooterBullet& s) { return s.isSpear && s.isBoss; });
}

// A boss orb is a rocket that carries a target the player's shots can strike.
bool IsOrb(GameObject* rocket) {
    for (GameObject* child : rocket->children()) {
        auto* hitbox = child->GetComponent<Collider2D>();
        if (child->tag == "Diana" && hitbox && hitbox->enabled()) return true;
    }
    return false;
}

// Keeps a ring distance from a boss: out when too close, in when far, and across the line to the boss
// to stay moving; the crossing goes the way that leads toward the middle of the arena, so it does not
// run into a wall.
Vec2 Orbit(Vec2 player, Vec2 boss, float distance, float around) {
    const Vec2 d = player - boss;
    const float r = std::max(d.Length(), 0.1f);
    const Vec2 out = d * (1.0f / r);
    Vec2 side{-out.y, out.x};
    const Vec2 toMiddle = kArenaMiddle - player;
    if (side.x * toMiddle.x + side.y * toMiddle.y < 0) side = side * -1.0f;
    return out * ((distance - r) / distance * 1.5f) + side * around;
}

// Steps off the line of a projectile that is closing in: across its flight, to the side the player is on.
Vec2 SideStep(GameObject* shot, Vec2 player, float reach) {
    auto* body = shot->GetComponent<Rigidbody2D>();
    if (!body) return {};
    const Vec2 v = body->velocity();
    const float speed = v.Length();
    const Vec2 d = player - Flat(shot->position());
    const float dist = d.Length();
    if (speed < 0.5f || dist > reach || dist < 0.01f) return {};
    const Vec2 dir = v * (1.0f / speed);
    const float along = d.x * dir.x + d.y * dir.y;
    if (along < 0) return {};  // flying away
    Vec2 across = d - dir * along;
    const float miss = across.Length();
    if (miss > 2.5f) return {};
    if (miss < 0.05f) across = Vec2{-dir.y, dir.x};
    return across.Normalized() * (4.0f * (reach - dist) / reach + 0.5f);
}

}  // namespace

namespace lvl456tactics {

Vec2 Aim(Scene& scene, Vec2 player) {
    Vec2 best;
    float bestD = kOrbReach * kOrbReach;
    for (GameObject* r : scene.FindAllWithTag("Rocket")) {
        if (!Alive(r) || !IsOrb(r)) continue;
        const Vec2 d = Flat(r->position()) - player;
        if (d.SqrLength() < bestD) {
            bestD = d.SqrLength();
            best = d.Normalized();
        }
    }
    if (best.x != 0 || best.y != 0) return best;
    // With nothing close, the boss itself: the waves' squares only matter once they come near.
    GameObject* boss = nullptr;
    float nearest = 1e9f;
    for (GameObject* e : scene.FindAllWithTag("Enemy")) {
        if (!Alive(e)) continue;
        auto* s = e->GetComponent<ShooterBullet>();
        const float d = (Flat(e->position()) - player).Length();
        if (s && s->isBoss && s->health > 0) {
            boss = e;
        } else {
            nearest = std::min(nearest, d);
        }
    }
    auto* bossSprite = boss ? boss->GetComponent<SpriteRenderer>() : nullptr;
    if (!bossSprite || !bossSprite->enabled() || nearest < kCloseEnemy) return {};
    const Vec2 d = Flat(boss->position()) - player;
    return d.Length() < kBossReach ? d.Normalized() : Vec2{};
}

Vec2 Steer(Scene& scene, Vec2 player) {
    Vec2 move;
    Vec2 home5;
    for (GameObject* r : scene.FindAllWithTag("Rocket")) {
        if (Alive(r)) move += SideStep(r, player, 9);
    }
    for (GameObject* b : scene.FindAllWithTag("EnemyBullet")) {
        if (Alive(b)) move += SideStep(b, player, 9);
    }
    if (GameObject* trigger = scene.Find("BossTrigger"); trigger && Home(scene, player, home5)) {
        // Walk up to the room once to wake the boss.
        const Vec2 to = Flat(trigger->position()) + Vec2{6, 0} - player;
        if (to.Length() > 1) move += to.Normalized() * 1.2f;
    }
    // A straggler far off (a square that stands still in a corner) is walked up to, as the exit waits for it.
    float nearest = 1e9f;
    Vec2 toNearest;
    for (GameObject* e : scene.FindAllWithTag("Enemy")) {
        auto* shooter = e->GetComponent<ShooterBullet>();
        if (!Alive(e) || (shooter && shooter->isBoss)) continue;
        const Vec2 d = Flat(e->position()) - player;
        if (d.Length() < nearest) {
            nearest = d.Length();
            toNearest = d;
        }
    }
    if (nearest < 1e8f && nearest > kStragglerDistance) move += toNearest.Normalized() * 1.5f;
    if (ShooterBullet* boss = Boss6(scene)) {
        // Far from the boss the spiral's rockets spread apart; circling keeps the ring rockets' lines moving past.
        move += Orbit(player, Flat(boss->gameObject()->position()), kBoss6Distance, 0.5f);
    }
    if (ShooterBullet* boss = SpearBoss(scene)) {
        auto* sprite = boss->gameObject()->GetComponent<SpriteRenderer>();
        const bool visible = sprite && sprite->enabled();
        // While it shows it is about to throw along the line to the player: step across that line.
        if (visible) move += Orbit(player, Flat(boss->gameObject()->position()), kSpearDistance, 1.0f);
    }
    return move;
}

bool Home(Scene& scene, Vec2 player, Vec2& home) {
    // The sixth boss and the spear boss are fought on the move, wherever the fight goes.
    if (Boss6(scene) || SpearBoss(scene)) {
        home = player;
        return true;
    }
    GameObject* boss5 = scene.Find("BOSS5");
    GameObject* gate = scene.Find("pared de jefe");
    auto* gateCollider = gate ? gate->GetComponent<Collider2D>() : nullptr;
    if (!Alive(boss5) || (gateCollider && gateCollider->enabled())) return false;
    // The gate is open: fight the boss from a distance that leaves time to shoot its orbs.
    home = Flat(boss5->position()) + Vec2{kBoss5Distance, 0};
    return true;
}

}  // namespace lvl456tactics
