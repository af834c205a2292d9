#pragma once
#include "platform/core/Core.h"

/// What the autopilot knows of the second and third bosses: it circles the gunner at a distance,
/// across its aim, stays wide of the axe fighters and steps off the line the bouncing last form travels
/// along. While a boss is about it no longer drifts back to where it started, and once the boss is down
/// it goes after the last squares the exit waits for.
class BossTactics {
public:
    /// The move of `player` (a stick value) with the boss tactics added.
    Vec2 Steer(Scene& scene, GameObject* player, Vec2 move);
    /// Whether the last Steer found a boss to play against.
    bool engaged() const { return engaged_; }

private:
    Vec2 Circle(Scene& scene, Vec2 player, Vec2 toPlayer, float near, float far);
    Vec2 Hunt(Scene& scene, Vec2 player);
    float side_ = 1;  // which way the player circles a boss
    int sideFrames_ = 0;
    bool engaged_ = false;
};
