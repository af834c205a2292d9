#pragma once
#include "platform/core/EngineSystem.h"

/// The physics backend: gives every scene a PhysicsWorld (scene service) and steps it at each fixed
/// physics step of the engine, which runs none while the time scale or the step length is 0.
class PhysicsSystem : public EngineSystem {
public:
    /// Installs the scene's PhysicsWorld.
    void OnSceneCreated(Scene& scene) override;
    /// Runs one Box2D step of `dt` seconds and delivers its contact and trigger callbacks.
    void PhysicsStep(Scene& scene, float dt) override;
};
