#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsLayers.h"

class Scene;
class Collider2D;
class GameObject;

/// One ray hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;    ///< the collider hit
    GameObject* gameObject = nullptr;  ///< its object
    Vec2 point;                        ///< where the ray met it, world units
    Vec2 normal;                       ///< surface normal there
    float distance = 0;                ///< from the ray's origin, world units
    explicit operator bool() const { return collider != nullptr; }
};

/// Physics queries. Layer names and the 32 x 32 collision matrix come from data (see PhysicsLayers).
///
/// Triggers in queries: ray casts and overlap queries see solid colliders only. A trigger area (pick-up,
/// parry zone, blade, spawn or portal area) never hides what lies behind it, so a sight line is blocked
/// exactly by what a body would bump into: the player's targeting ray on the "Enemy" layer meets the
/// enemies' solid bodies, and the enemies' sight rays (every layer but 2) meet walls and the player.
/// PhysicsLayers::SetQueriesHitTriggers(true) makes triggers report hits as well. A ray that starts inside a
/// collider does not report that collider (an enemy's sight ray does not see its own body). Queries see the
/// bodies where the last physics step left them; colliders added since then are built first, and
/// colliders disabled, deactivated or destroyed since then are skipped at once.
/// A layer mask has bit i set for every layer i the query sees. Queries are safe from physics callbacks.
namespace Physics2D {
/// Layer bits that every mask starts from: all layers.
inline constexpr int kAllLayers = ~0;
/// The first hit along the ray (direction of any length, distance in world units), or an empty hit.
RaycastHit2D Raycast(Scene& scene, Vec2 origin, Vec2 direction, float distance, int layerMask = kAllLayers);
/// Every hit along the ray, nearest first.
std::vector<RaycastHit2D> RaycastAll(Scene& scene, Vec2 origin, Vec2 direction, float distance,
                                     int layerMask = kAllLayers);
/// Every hit along the ray, nearest first, leaving the physics world exactly as it was: bodies made since the
/// last physics step are not seen yet. For observers (the autopilot, tools) whose looking must not change the
/// run: an ordinary query creates pending bodies at once, which changes Box2D's contact order afterwards.
std::vector<RaycastHit2D> PeekRaycastAll(Scene& scene, Vec2 origin, Vec2 direction, float distance,
                                         int layerMask = kAllLayers);
/// Colliders overlapping a circle.
std::vector<Collider2D*> OverlapCircleAll(Scene& scene, Vec2 center, float radius,
                                          int layerMask = kAllLayers);
/// The layer names, collision matrix and trigger-query rule the scene's physics uses (the defaults of
/// PhysicsLayers in a scene without physics). The physics backend owns them: PhysicsSystem::layers().
const PhysicsLayers& Layers(Scene& scene);
}  // namespace Physics2D
