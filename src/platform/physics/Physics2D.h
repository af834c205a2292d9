#pragma once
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
/// Ray casts see solid colliders and triggers alike (both report hits), filtered by the layer mask.
namespace Physics2D {
/// Layer bits that every mask starts from: all layers.
inline constexpr int kAllLayers = ~0;
/// The first hit along the ray, or an empty hit.
RaycastHit2D Raycast(Scene& scene, Vec2 origin, Vec2 direction, float distance, int layerMask = kAllLayers);
/// Every hit along the ray, nearest first.
std::vector<RaycastHit2D> RaycastAll(Scene& scene, Vec2 origin, Vec2 direction, float distance,
                                     int layerMask = kAllLayers);
/// Colliders overlapping a circle.
std::vector<Collider2D*> OverlapCircleAll(Scene& scene, Vec2 center, float radius, int layerMask = kAllLayers);
/// Whether layers a and b collide (and report triggers to each other).
bool GetLayerCollision(int a, int b);
/// Sets whether layers a and b collide.
void SetLayerCollision(int a, int b, bool collide);
}  // namespace Physics2D

/// Physics layer names ("Default" is 0, "Enemy" and others come from data).
namespace LayerMask {
/// The layer number of a name, or -1.
int NameToLayer(std::string_view name);
/// The name of a layer number, or "".
std::string LayerToName(int layer);
/// The bit mask of the named layers (unknown names add nothing).
int GetMask(std::initializer_list<std::string_view> names);
/// Names layer `layer` (0..31).
void SetLayerName(int layer, std::string name);
}  // namespace LayerMask
