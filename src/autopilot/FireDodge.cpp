#include "autopilot/FireDodge.h"

#include <algorithm>
#include <cmath>

#include "enemies/EnemyBullet.h"
#include "enemies/RocketController.h"
#include "enemies/ShooterBullet.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr float kHorizon = 1.2f;     // seconds of a shot's path that are worth dodging
constexpr float kShotMargin = 1.8f;  // a shot passing closer than this is dodged
constexpr float kKeepAway = 7;       // distance kept from a gunman
constexpr float kLineMargin = 2.5f;  // an aim line passing closer than this is stepped off

Vec2 Flat(Vec3 v) {
    return {v.x, v.y};
}

// Away from the point `c` of a path, or sideways off the path when the player sits right on it.
Vec2 Off(Vec2 p, Vec2 c, Vec2 along) {
    const Vec2 d = p - c;
    if (d.Length() > 0.05f) return d.Normalized();
    return Vec2{-along.y, along.x}.Normalized();
}

Vec2 DodgeShot(Vec2 p, Vec2 from, Vec2 velocity) {
    if (velocity.SqrLength() < 0.01f) return {};
    float when = 0;
    const Vec2 c = FireDodge::ClosestApproach(from, velocity, p, kHorizon, when);
    const float miss = (p - c).Length();
    if (miss >= kShotMargin) return {};
    return Off(p, c, velocity) * ((kShotMargin - miss) * 1.2f / (when + 0.3f));
}

Vec2 DodgeGunman(Vec2 p, ShooterBullet& gunman) {
    // The seventh boss's orbs carry no gun and circle the player wherever it goes.
    if (gunman.isMelee || gunman.isBoss7 || gunman.health <= 0) return {};
    Vec2 push;
    const Vec2 g = Flat(gunman.gameObject()->position());
    const float dist = (p - g).Length();
    // Big gunmen (bosses) are kept further away: their shots need more room to dodge.
    const float keep = kKeepAway * std::max(1.0f, gunman.gameObject()->localScale().x);
    if (dist < keep && dist > 0.01f) push += (p - g).Normalized() * ((keep - dist) / keep * 0.6f);
    // The last two aim stages: step off the gun's line before the shot comes.
    const bool aimingHard = gunman.cont >= gunman.startAimInt + 3 * gunman.aimSpeed;
    if (aimingHard && gunman.aimLineSpr && gunman.aimLineSpr->enabled()) {
        const float a = gunman.PivotRotation() / 57.29578f;
        const Vec2 along{std::cos(a), std::sin(a)};
        float when = 0;
        const Vec2 c = FireDodge::ClosestApproach(g, along, p, 60, when);
        const float miss = (p - c).Length();
        if (when > 0 && miss < kLineMargin) push += Off(p, c, along) * ((kLineMargin - miss) * 6.0f);
    }
    return push;
}
}  // namespace

float FireDodge::AimWeight(const GameObject& enemy) {
    const auto* gunman = enemy.GetComponent<ShooterBullet>();
    return gunman && !gunman->isMelee ? 0.3f : 1.0f;
}

Vec2 FireDodge::ClosestApproach(Vec2 from, Vec2 velocity, Vec2 p, float horizon, float& when) {
    const float v2 = velocity.SqrLength();
    const Vec2 rel = p - from;
    when = v2 > 0 ? std::clamp((rel.x * velocity.x + rel.y * velocity.y) / v2, 0.0f, horizon) : 0;
    return from + velocity * when;
}

Vec2 FireDodge::Push(Scene& scene, Vec2 p) {
    Vec2 push;
    for (GameObject* b : scene.FindAllWithTag("EnemyBullet")) {
        auto* bullet = b->GetComponent<EnemyBullet>();
        if (!bullet || bullet->hitted || bullet->isParried || !bullet->rb) continue;
        push += DodgeShot(p, Flat(b->position()), bullet->rb->velocity());
    }
    for (GameObject* r : scene.FindAllWithTag("Rocket")) {
        auto* rocket = r->GetComponent<RocketController>();
        if (!rocket || rocket->isParried || rocket->exploded() || !rocket->rb) continue;
        push += DodgeShot(p, Flat(r->position()), rocket->rb->velocity()) * 1.5f;
    }
    for (GameObject* e : scene.FindAllWithTag("Enemy")) {
        if (auto* gunman = e->GetComponent<ShooterBullet>()) push += DodgeGunman(p, *gunman);
    }
    return push;
}
