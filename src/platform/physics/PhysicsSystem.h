#pragma once
#include "platform/core/EngineSystem.h"
#include "platform/physics/PhysicsLayers.h"

/// The physics backend: gives every scene a PhysicsWorld (scene service) and steps it at each fixed
/// physics step of the engine, which runs none while the time scale or the step length is 0. It owns the
/// layer names and collision matrix for the engine's life (data sets them once, every scene uses them).
class PhysicsSystem : public EngineSystem {
public:
    /// Installs the scene's PhysicsWorld.
    void OnSceneCreated(Scene& scene) override;
    /// Runs one Box2D step of `dt` seconds and delivers its contact and trigger callbacks.
    void PhysicsStep(Scene& scene, float dt) override;
    /// The layer names, collision matrix and trigger-query rule of every scene of this engine.
    PhysicsLayers& layers() { return layers_; }

private:
    PhysicsLayers layers_;
};
