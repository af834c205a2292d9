#include "autopilot/Lvl456Tactics.h"

#include <algorithm>
#include <cmath>

#include "enemies/ShooterBullet.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {

constexpr float kOrbReach = 11;           // orbs closer than this are shot first
constexpr float kOrbDodge = 4.5f;         // a homing orb is sidestepped from this close
constexpr float kSpearStepWeight = 3.5f;  // the spear boss's throws are stepped off firmly
constexpr float kWallRoom = 2;            // a wall this close leaves no room to step that way
constexpr float kSweepLook = 4;           // spears this near the spear boss are its latest throws
constexpr float kSweepRadius = 7;         // how close to run round the boss ahead of its sweep
constexpr float kCloseEnemy = 7;          // a square this close is shot before the boss
constexpr float kBossReach = 24;          // the boss is shot from no farther than this
constexpr float kBoss6Distance = 15;      // how far to keep from the sixth boss
constexpr float kSpearDistance = 12;      // how far to keep from the visible spear boss
constexpr float kBoss5Distance = 17;      // how far to fight the fifth boss from
constexpr float kStragglerDistance = 20;  // enemies farther than this are walked up to
constexpr Vec2 kArenaMiddle{33, 138};     // the middle of the arenas of these levels

Vec2 Flat(Vec3 v) {
    return {v.x, v.y};
}

bool Alive(GameObject* o) {
    return o && o->activeInHierarchy() && !o->destroyPending();
}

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

// Whether a wall stands within a couple of units of `from` along `dir`.
bool WallClose(Scene& scene, Vec2 from, Vec2 dir) {
    for (const RaycastHit2D& hit : Physics2D::PeekRaycastAll(scene, from, dir, kWallRoom)) {
        if (hit.gameObject && hit.gameObject->tag == "Wall") return true;
    }
    return false;
}

// Steps off the line of a projectile that is closing in: across its flight, to the side the player is
// on, or to the other side when a wall leaves no room there.
Vec2 SideStep(Scene& scene, GameObject* shot, Vec2 player, float reach) {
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
    across = across.Normalized();
    if (WallClose(scene, player, across)) across = across * -1.0f;
    return across * (4.0f * (reach - dist) / reach + 0.5f);
}

float AngleOf(Vec2 d) {
    return std::atan2(d.y, d.x) * 57.29578f;
}

float Wrap180(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}

// The spear boss's sweep turns its throws 3 degrees at a time. The two spears nearest the boss are its
// last two throws; when they are 3 degrees apart and the sweep is still coming round to the player, the
// way out is to run round the boss ahead of it, in the sweep's direction (close in, where a step covers
// more angle than the sweep does).
Vec2 OutrunSweep(Scene& scene, GameObject* boss, Vec2 player) {
    const Vec2 at = Flat(boss->position());
    GameObject* newest = nullptr;
    GameObject* older = nullptr;
    float d1 = kSweepLook, d2 = kSweepLook;
    for (GameObject* b : scene.FindAllWithTag("EnemyBullet")) {
        if (!Alive(b)) continue;
        const float d = (Flat(b->position()) - at).Length();
        if (d < d1) {
            older = newest;
            d2 = d1;
            newest = b;
            d1 = d;
        } else if (d < d2) {
            older = b;
            d2 = d;
        }
    }
    if (!newest || !older) return {};
    const float turn = Wrap180(newest->rotation() - older->rotation());
    if (std::fabs(std::fabs(turn) - 3) > 0.5f) return {};
    const float sense = turn > 0 ? 1.0f : -1.0f;
    const Vec2 d = player - at;
    const float ahead = Wrap180(AngleOf(d) - newest->rotation()) * sense;
    if (ahead < 0 || ahead > 120) return {};  // passed already, or out of its reach
    const Vec2 out = d.Normalized();
    const Vec2 round = Vec2{-out.y, out.x} * sense;
    return round * 3.0f + out * ((kSweepRadius - d.Length()) / kSweepRadius * 2.0f);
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
    // A homing orb follows an early step, so it is dodged late and hard; straight rockets early.
    for (GameObject* r : scene.FindAllWithTag("Rocket")) {
        if (!Alive(r)) continue;
        move += IsOrb(r) ? SideStep(scene, r, player, kOrbDodge) * 2.0f : SideStep(scene, r, player, 9);
    }
    if (SpearBoss(scene)) {
        for (GameObject* b : scene.FindAllWithTag("EnemyBullet")) {
            if (Alive(b)) move += SideStep(scene, b, player, 9) * kSpearStepWeight;
        }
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
        // Far from the boss the spiral's rockets spread apart; circling keeps the ring rockets' lines moving
        // past.
        move += Orbit(player, Flat(boss->gameObject()->position()), kBoss6Distance, 0.5f);
    }
    if (ShooterBullet* boss = SpearBoss(scene)) {
        auto* sprite = boss->gameObject()->GetComponent<SpriteRenderer>();
        const bool visible = sprite && sprite->enabled();
        // While it shows it is about to throw along the line to the player: step across that line.
        if (visible) {
            const Vec2 sweep = OutrunSweep(scene, boss->gameObject(), player);
            move += sweep.Length() > 0
                        ? sweep
                        : Orbit(player, Flat(boss->gameObject()->position()), kSpearDistance, 1.0f);
        }
    }
    return move;
}

bool BehindGate(Scene& scene, GameObject* enemy) {
    if (!enemy || enemy->name != "BOSS5") return false;
    GameObject* gate = scene.Find("pared de jefe");
    auto* gateCollider = gate ? gate->GetComponent<Collider2D>() : nullptr;
    return gateCollider && gateCollider->enabled();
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
