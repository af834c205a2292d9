#pragma once
#include "platform/core/Core.h"

/// What the autopilot knows about armed enemies: it keeps its distance from gunmen, steps off the line
/// of a gun that is aiming at it, and steps out of the path of enemy shots and rockets in flight.
class FireDodge {
public:
    /// A move (not normalised) that takes a player at `p` out of enemy fire and out of gunmen's reach.
    static Vec2 Push(Scene& scene, Vec2 p);

    /// How much nearer an enemy counts when choosing what to aim at: armed enemies come first (0.3).
    static float AimWeight(const GameObject& enemy);

    /// The point of the straight path from `from` along `velocity` closest to `p` within `horizon`
    /// seconds, and the time it is reached there.
    static Vec2 ClosestApproach(Vec2 from, Vec2 velocity, Vec2 p, float horizon, float& when);
};
