/*
 * Adds the body component and the three collider shapes to the registry; a new physics component
 * must be added here too.
 */
#include "platform/physics/RegisterPhysics.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    // Bodies
    registry.Add<Rigidbody2D>();
    // Shapes
    registry.Add<BoxCollider2D>();
    registry.Add<CircleCollider2D>();
    registry.Add<PolygonCollider2D>();
}
