/*
 * Forwards each query to the PhysicsWorld of the given scene, which is looked up again on every
 * call, so nothing is kept between scenes. In a scene without one, queries give an empty hit or
 * list and the layers fall back to defaults, so callers need no check of their own.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsImpl.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
PhysicsWorld* WorldOf(Scene& scene) {
    return scene.service<PhysicsWorld>();
}
}  // namespace

namespace Physics2D {

RaycastHit2D Raycast(Scene& scene, Vec2 origin, Vec2 direction, float distance, int layerMask) {
    PhysicsWorld* world = WorldOf(scene);
    return world ? world->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

std::vector<RaycastHit2D> RaycastAll(Scene& scene, Vec2 origin, Vec2 direction, float distance,
                                     int layerMask) {
    std::vector<RaycastHit2D> hits;
    if (PhysicsWorld* world = WorldOf(scene)) world->RaycastAll(origin, direction, distance, layerMask, hits);
    return hits;
}

std::vector<RaycastHit2D> PeekRaycastAll(Scene& scene, Vec2 origin, Vec2 direction, float distance,
                                         int layerMask) {
    std::vector<RaycastHit2D> hits;
    // The final false is the only difference from RaycastAll: pending bodies and colliders stay
    // unbuilt, so the ray misses them.
    if (PhysicsWorld* world = WorldOf(scene))
        world->RaycastAll(origin, direction, distance, layerMask, hits, false);
    return hits;
}

std::vector<Collider2D*> OverlapCircleAll(Scene& scene, Vec2 center, float radius, int layerMask) {
    std::vector<Collider2D*> found;
    // The list owns nothing: a collider destroyed later leaves a dangling pointer in it.
    if (PhysicsWorld* world = WorldOf(scene)) world->OverlapCircleAll(center, radius, layerMask, found);
    return found;
}

const PhysicsLayers& Layers(Scene& scene) {
    static const PhysicsLayers kDefaults;
    const PhysicsWorld* world = WorldOf(scene);
    return world ? world->layers() : kDefaults;
}

}  // namespace Physics2D
