#pragma once

class Engine;
class Scene;

/// A backend that joins the frame: physics, drawing, sound and input implement it.
/// Hooks run on the main thread in the frame order of the engine.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// A scene was created and is about to be filled: install per-scene services here.
    virtual void OnSceneCreated(Scene&) {}
    /// A scene is about to be emptied and dropped.
    virtual void OnSceneDestroying(Scene&) {}
    /// Start of a frame: sample input.
    virtual void BeginFrame(Engine&) {}
    /// One physics step of `dt` seconds, after FixedUpdate: simulate, then deliver contacts and triggers.
    virtual void PhysicsStep(Scene&, float /*dt*/) {}
    /// After updates, routines and destructions: draw, feed the mixer.
    virtual void EndFrame(Engine&) {}
};
