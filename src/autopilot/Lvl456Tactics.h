#pragma once
#include "platform/core/Core.h"

// What the autopilot knows about the bosses of levels 4 to 6: shoot the fifth boss's orbs out of the air,
// walk up to its room once the gate is open, keep its distance from the sixth boss and stay off the
// line of its spiral, and sidestep the spear boss's throws while it is visible.
namespace lvl456tactics {

/// A direction to aim at instead of the nearest enemy (a boss orb closing in), or zero.
Vec2 Aim(Scene& scene, Vec2 player);
/// Extra steering for the boss fights (zero when no boss of these levels is in the scene).
Vec2 Steer(Scene& scene, Vec2 player);
/// Whether `enemy` is the fifth boss while its gate is still closed (nothing to walk up to yet).
bool BehindGate(Scene& scene, GameObject* enemy);
/// Where the autopilot should hover instead of its starting point, when a boss fight wants it elsewhere.
bool Home(Scene& scene, Vec2 player, Vec2& home);

}  // namespace lvl456tactics
