#include "autopilot/BossTactics.h"

#include <algorithm>
#include <cmath>

#include "enemies/ShooterBullet.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
constexpr float kGunnerNear = 10, kGunnerFar = 16;  // distance band kept from the gunner
constexpr float kAxeNear = 12, kAxeFar = 20;        // and from an axe fighter
constexpr float kPathHalfWidth = 5.5f;              // the last form's path, measured from its middle
constexpr float kWallLook = 4;                      // how far ahead a wall turns the circling round
constexpr int kMinSideFrames = 20;                  // frames before the circling may turn round again
constexpr float kHuntFrom = 8;                      // a straggler nearer than this comes by itself

Vec2 Flat(Vec3 v) {
    return {v.x, v.y};
}

// The third boss and its companion; ordinary axe fighters are left to the general dodging.
bool AxeBoss(const ShooterBullet& s) {
    return s.isAxe && (s.isBoss || s.isBoss3 || s.gameObject()->name == "BOSS3mini(Clone)");
}
Vec2 Across(Vec2 d) {
    return {-d.y, d.x};
}
float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

bool WallAhead(Scene& scene, Vec2 from, Vec2 dir) {
    for (const RaycastHit2D& hit : Physics2D::PeekRaycastAll(scene, from, dir, kWallLook)) {
        if (hit.gameObject && hit.gameObject->tag == "Wall") return true;
    }
    return false;
}

// Away from the arena's walls when the player is near one, so a boss cannot corner it.
Vec2 OutOfCorners(Scene& scene, Vec2 p) {
    constexpr float kNear = 7;
    Vec2 move;
    GameObject* left = scene.Find("WallLeft");
    GameObject* right = scene.Find("WallRight");
    GameObject* top = scene.Find("WallTop");
    GameObject* bottom = scene.Find("WallBottom");
    if (left && p.x - left->position().x < kNear) move.x += 1;
    if (right && right->position().x - p.x < kNear) move.x -= 1;
    if (bottom && p.y - bottom->position().y < kNear) move.y += 1;
    if (top && top->position().y - p.y < kNear) move.y -= 1;
    return move;
}

Vec2 OffThePath(const ShooterBullet& form, Vec2 toPlayer) {
    const Vec2 course = form.Boss3movement;
    Vec2 move;
    if (toPlayer.Length() < 8) move += toPlayer.Normalized() * 1.5f;
    if (course.Length() < 0.05f) return move;
    const Vec2 d = course.Normalized();
    const float ahead = Dot(toPlayer, d);
    const float aside = Dot(toPlayer, Across(d));
    if (ahead > -3 && std::fabs(aside) < kPathHalfWidth) move += Across(d) * (aside >= 0 ? 2.5f : -2.5f);
    return move;
}
}  // namespace

// Circles the boss across its line to the player, inside a band of distances; turns round at walls.
Vec2 BossTactics::Circle(Scene& scene, Vec2 player, Vec2 toPlayer, float near, float far) {
    const float dist = std::max(toPlayer.Length(), 0.1f);
    const Vec2 dir = toPlayer.Normalized();
    if (++sideFrames_ > kMinSideFrames && WallAhead(scene, player, Across(dir) * side_)) {
        side_ = -side_;
        sideFrames_ = 0;
    }
    Vec2 move = Across(dir) * side_;
    if (dist < near) move += dir * ((near - dist) / 2);
    if (dist > far) move -= dir * 0.6f;
    return move;
}

Vec2 BossTactics::Steer(Scene& scene, GameObject* player, Vec2 move) {
    const Vec2 p = Flat(player->position());
    engaged_ = false;
    bool bossFallen = false;
    bool cornered = false;
    for (GameObject* e : scene.FindAllWithTag("Enemy")) {
        auto* s = e->GetComponent<ShooterBullet>();
        if (s && s->isBoss && (s->health <= 0 || s->dying())) bossFallen = true;
        if (!s) continue;
        const Vec2 toPlayer = p - Flat(e->position());
        // A fallen axe fighter's axe still cuts while it rages: keep clear of it.
        if (AxeBoss(*s) && (s->health <= 0 || s->dying())) {
            if (toPlayer.Length() < kAxeNear) move += toPlayer.Normalized() * 1.5f;
            continue;
        }
        if (s->health <= 0 || s->dying()) continue;
        if (s->isBoss3Max) {
            move += OffThePath(*s, toPlayer);
            cornered = true;
        } else if (s->isBoss2) {
            // The long burst follows the player round: run across it and let nothing else turn the run.
            const bool longBurst = s->boss2Cont == 3;
            move += Circle(scene, p, toPlayer, kGunnerNear, kGunnerFar) * (longBurst ? 12.0f : 3.0f);
        } else if (s->isBoss && !s->isMelee && !s->isDiana && !s->isBoss5 && !s->isBoss6 && !s->isBoss8) {
            // Any other gun boss (the sniper): circle across its line of fire. The fifth and sixth
            // bosses have tactics of their own (Lvl456Tactics), and so has the eighth (Lvl8Tactics).
            move += Circle(scene, p, toPlayer, kGunnerNear, kGunnerFar) * 3.0f;
        } else if (AxeBoss(*s) && !s->isDiana) {
            move += Circle(scene, p, toPlayer, kAxeNear, kAxeFar);
            cornered = true;
        } else {
            continue;
        }
        engaged_ = true;
    }
    // The third boss's dashes and its last form pin a player against the walls: stay off them.
    if (cornered) move += OutOfCorners(scene, p) * 1.5f;
    if (bossFallen && !engaged_) move += Hunt(scene, p);
    return move;
}

// Once the boss is down the exit waits for the last squares: go and find the nearest one.
Vec2 BossTactics::Hunt(Scene& scene, Vec2 player) {
    Vec2 best;
    float bestD = 1e9f;
    for (GameObject* e : scene.FindAllWithTag("Enemy")) {
        auto* enemy = e->GetComponent<Enemy>();
        if (!enemy || enemy->dying() || enemy->health <= 0) continue;
        const Vec2 d = Flat(e->position()) - player;
        if (d.Length() < bestD) {
            bestD = d.Length();
            best = d;
        }
    }
    return bestD < 1e9f && bestD > kHuntFrom ? best.Normalized() * 1.5f : Vec2{};
}
