#include "autopilot/Lvl8Tactics.h"

#include <algorithm>
#include <cmath>

#include "enemies/EnemyBullet.h"
#include "enemies/ShooterBullet.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

constexpr float kDistance = 15;        // how far to keep from the boss
constexpr float kBulletLook = 6;       // bullets nearer than this are stepped off
constexpr float kBulletMargin = 1.6f;  // a bullet passing closer than this is dodged
constexpr Vec2 kArenaMiddle{33, 138};

Vec2 Flat(Vec3 v) {
    return {v.x, v.y};
}

ShooterBullet* Boss8(Scene& scene) {
    for (GameObject* e : scene.FindAllWithTag("Enemy")) {
        auto* s = e->GetComponent<ShooterBullet>();
        if (s && s->isBoss8 && s->health > 0 && !s->dying() && !e->destroyPending()) return s;
    }
    return nullptr;
}

// Keeps the ring distance from the boss and moves across the line to it, the way toward the middle.
Vec2 Orbit(Vec2 player, Vec2 boss) {
    const Vec2 d = player - boss;
    const float r = std::max(d.Length(), 0.1f);
    const Vec2 out = d * (1.0f / r);
    Vec2 side{-out.y, out.x};
    const Vec2 toMiddle = kArenaMiddle - player;
    if (side.x * toMiddle.x + side.y * toMiddle.y < 0) side = side * -1.0f;
    return out * ((kDistance - r) / kDistance * 2.0f) + side * 0.4f;
}

// Across the path of each green bullet about to pass close, harder the nearer it is.
Vec2 Dodge(Scene& scene, Vec2 player) {
    Vec2 move;
    for (GameObject* b : scene.FindAllWithTag("EnemyBullet")) {
        auto* bullet = b->GetComponent<EnemyBullet>();
        if (!bullet || bullet->hitted || bullet->isParried || !bullet->rb) continue;
        const Vec2 v = bullet->rb->velocity();
        const float speed = v.Length();
        const Vec2 d = player - Flat(b->position());
        const float dist = d.Length();
        if (speed < 0.5f || dist > kBulletLook) continue;
        const Vec2 dir = v * (1.0f / speed);
        const float along = d.x * dir.x + d.y * dir.y;
        if (along < -0.3f) continue;
        Vec2 across = d - dir * along;
        const float miss = across.Length();
        if (miss > kBulletMargin) continue;
        across = miss < 0.05f ? Vec2{-dir.y, dir.x} : across * (1.0f / miss);
        move += across * ((kBulletMargin - miss) / kBulletMargin * (kBulletLook - dist) / kBulletLook * 3.0f);
    }
    return move;
}

}  // namespace

namespace lvl8tactics {

bool BossUp(Scene& scene) {
    return Boss8(scene) != nullptr;
}

Vec2 Steer(Scene& scene, Vec2 player) {
    ShooterBullet* boss = Boss8(scene);
    if (!boss) return {};
    return Orbit(player, Flat(boss->gameObject()->position())) + Dodge(scene, player);
}

}  // namespace lvl8tactics
