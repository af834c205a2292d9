/*
 * Tries evenly spaced headings round the player, drops those a wall blocks, and scores the rest by
 * the gap between their end point and the nearest close enemy.
 */
#include "autopilot/CrowdEscape.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "enemies/Enemy.h"
#include "platform/physics/Physics2D.h"

namespace crowdescape {
namespace {
constexpr float kClose = 5.5f;  // enemies nearer than this hem the player in
constexpr float kAhead = 3.0f;  // how far ahead each way out is judged
constexpr int kDirections = 16;

bool WallWithin(Scene& scene, Vec2 from, Vec2 dir, float reach) {
    for (const RaycastHit2D& hit : Physics2D::PeekRaycastAll(scene, from, dir, reach)) {
        if (hit.gameObject && hit.gameObject->tag == "Wall") return true;
    }
    return false;
}
}  // namespace

Vec2 WayOut(Scene& scene, Vec2 player) {
    std::vector<Vec2> close;
    for (GameObject* e : scene.FindAllWithTag("Enemy")) {
        // A boss fight has its own tactics.
        if (auto* enemy = e->GetComponent<Enemy>(); enemy && enemy->isBoss) return {};
        const Vec3 q = e->position();
        const Vec2 at{q.x, q.y};
        if ((at - player).Length() < kClose) close.push_back(at);
    }
    if (close.size() < 2) return {};
    Vec2 best;
    float bestRoom = -1;
    for (int i = 0; i < kDirections; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kDirections;
        const Vec2 dir{std::cos(a), std::sin(a)};
        // The ray is as long as the step, so no judged point lies beyond a wall.
        if (WallWithin(scene, player, dir, kAhead)) continue;
        const Vec2 ahead = player + dir * kAhead;
        float room = 1e9f;
        // The nearest enemy alone decides: with the player at (0, 0) and enemies at (4, 0) and
        // (-4, 0), heading right scores 1 and heading up scores 5.
        for (const Vec2& e : close) room = std::min(room, (e - ahead).Length());
        if (room > bestRoom) {
            bestRoom = room;
            best = dir;
        }
    }
    // Still zero when walls block every heading, which a caller cannot tell from having no crowd.
    return best;
}

}  // namespace crowdescape
