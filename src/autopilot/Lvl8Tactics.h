#pragma once
#include "platform/core/Core.h"

// What the autopilot knows about the eighth boss: its spirals and rings thin out with distance, so it is
// fought from far off, circling it, with the green bullets closing in stepped off firmly.
namespace lvl8tactics {

/// Whether a live eighth boss is in the scene.
bool BossUp(Scene& scene);
/// Extra steering for the fight with the eighth boss (zero without it).
Vec2 Steer(Scene& scene, Vec2 player);

}  // namespace lvl8tactics
