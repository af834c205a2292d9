#pragma once
#include "platform/core/Core.h"

/// When chasers close in from several sides, the push away from each cancels out and the player stands
/// still between them until they touch. This finds the way out with the most room instead: of sixteen
/// directions, the one whose point a few steps ahead is farthest from every close enemy, walls barring.
/// Boss fights are left to the boss tactics.
namespace crowdescape {

/// A unit direction out of the crowd round `player`, or zero when fewer than two enemies are close enough
/// to hem it in or a boss is about.
Vec2 WayOut(Scene& scene, Vec2 player);

}  // namespace crowdescape
