#pragma once
#include <optional>
#include <vector>

#include "platform/core/Core.h"
#include "platform/input/Input.h"

/// The autopilot's use of the ability buttons, pressed with a touch on the button as a player presses
/// them: roll out of a crowd or a shot, the fire-rate boost and the spin against a crowd, the parry shield
/// against shots and rockets (or a square at arm's length), life steal when hurt and vanish when low.
/// Only ready buttons of unlocked abilities are touched, one press at a time.
class AbilityPilot {
public:
    /// The touches to add this frame: a press goes down on a button one frame and lifts the next.
    std::vector<Touch> Touches(Scene& scene, GameObject* player, Vec2 moving);

    /// What the autopilot sees around the player this frame.
    struct Threats {
        int near = 0;          ///< enemies within 3 units
        int around = 0;        ///< enemies within 9 units
        int inRange = 0;       ///< enemies within 15 units
        int shots = 0;         ///< enemy shots and rockets within 5 units
        float closest = 1e9f;  ///< distance to the closest enemy
    };
    /// Counts the threats around `player`.
    static Threats Look(Scene& scene, GameObject* player);
    /// The name of the button to press now, or null.
    static const char* Choose(Scene& scene, GameObject* player, const Threats& t, Vec2 moving);

private:
    std::optional<Vec2> release_;  // where the last press went down, lifted this frame
    int cooldown_ = 0;             // frames before the next press
};
