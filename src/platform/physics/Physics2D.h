#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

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

/// Physics queries and layer names. Layer names and the 32 x 32 collision matrix come from data.
///
/// Triggers in queries: ray casts and overlap queries see solid colliders only. A trigger area (pick-up,
/// parry zone, blade, spawn or portal area) never hides what lies behind it, so a sight line is blocked
/// exactly by what a body would bump into: the player's targeting ray on the "Enemy" layer meets the
/// enemies' solid bodies, and the enemies' sight rays (every layer but 2) meet walls and the player.
/// SetQueriesHitTriggers(true) makes triggers report hits as well. A ray that starts inside a collider
/// does not report that collider (an enemy's sight ray does not see its own body). Queries see the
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
/// Colliders overlapping a circle.
std::vector<Collider2D*> OverlapCircleAll(Scene& scene, Vec2 center, float radius,
                                          int layerMask = kAllLayers);
/// Whether layers a and b collide (and report triggers to each other).
bool GetLayerCollision(int a, int b);
/// Sets whether layers a and b collide (both ways; existing contacts are re-filtered at the next step).
void SetLayerCollision(int a, int b, bool collide);
/// The mask of layers that `layer` collides with (0 for a layer outside 0..31).
int GetLayerCollisionMask(int layer);
/// Sets the row of the matrix for `layer` (and the matching column of every other layer).
void SetLayerCollisionMask(int layer, int mask);
/// Whether ray casts and overlap queries report triggers (default false).
bool queriesHitTriggers();
/// Makes ray casts and overlap queries report triggers or not.
void SetQueriesHitTriggers(bool on);
/// Restores the default layer names, a matrix where every layer collides, and solid-only queries.
void ResetLayers();
}  // namespace Physics2D

/// Physics layer names ("Default" is 0, "Enemy" and others come from data).
namespace LayerMask {
/// The layer number of a name, or -1.
int NameToLayer(std::string_view name);
/// The name of a layer number, or "".
std::string LayerToName(int layer);
/// The bit mask of the named layers (unknown names add nothing).
int GetMask(std::initializer_list<std::string_view> names);
/// Names layer `layer` (0..31; others are ignored). Defaults: 0 "Default", 2 "Ignore Raycast", 5 "UI", 8
/// "Enemy".
void SetLayerName(int layer, std::string name);
}  // namespace LayerMask
