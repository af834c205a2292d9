/*
 * Gives a new scene its physics world unless one is already installed, and steps that world only
 * where the scene has one.
 */
#include "platform/physics/PhysicsSystem.h"

#include <memory>

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

void PhysicsSystem::OnSceneCreated(Scene& scene) {
    if (!scene.service<PhysicsWorld>()) scene.SetService(std::make_unique<PhysicsWorld>(scene, layers_));
}

void PhysicsSystem::PhysicsStep(Scene& scene, float dt) {
    if (PhysicsWorld* world = scene.service<PhysicsWorld>()) world->Step(dt);
}
