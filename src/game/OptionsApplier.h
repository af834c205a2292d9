#pragma once
#include "platform/core/EngineSystem.h"

/// Carries the player's options to the engine every frame: the music and effects volumes to the mixer,
/// the colour-blind-safe palette to the drawing. (Shake, aberration and flashes are read where they
/// happen, by the camera's shake.)
class OptionsApplier : public EngineSystem {
public:
    void BeginFrame(Engine& engine) override;
};
