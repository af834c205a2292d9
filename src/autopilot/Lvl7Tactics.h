#pragma once
#include "platform/core/Core.h"

// What the autopilot knows about the seventh boss: its orbs circle the player, so there is no keeping
// away from them, and the axe fighters they call are shot and kept off first; while they are lined up along
// the top it holds the gap in the middle between the ball columns; it leans against the wind; and it steps
// hard off the element balls closing in.
namespace lvl7tactics {

/// Whether `enemy` is one of the seventh boss's orbs (they follow the player; distance buys nothing).
bool Circling(const GameObject& enemy);
/// A direction to aim at first in the seventh boss's fight (a fighter closing in), or zero.
Vec2 Aim(Scene& scene, Vec2 player);
/// Extra steering for the seventh boss's fight (zero when the boss is not in the scene).
Vec2 Steer(Scene& scene, Vec2 player);

}  // namespace lvl7tactics
