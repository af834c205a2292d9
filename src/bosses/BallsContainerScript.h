#pragma once
#include "platform/core/Core.h"

/// A column of the seventh boss: it spins, fills itself with twelve element balls set `Ydistance` below
/// its centre one after another (so they end up in a ring), then sweeps 150 units down the arena.
class BallsContainerScript : public Component {
    SF_COMPONENT(BallsContainerScript, Component)
public:
    Ref<GameObject> ball;       ///< the ball to create (set by the boss)
    float Ydistance = 0;        ///< distance of each ball below the column's centre
    float waitTime = 0;         ///< 1.55 times the pause between two balls, seconds
    Ref<GameObject> myShooter;  ///< the orb that owns the column (set by the boss)

    /// Sends "cargarBolas" and starts "MainCoroutine" and "Spin".
    void Start() override;
    /// "MainCoroutine": the twelve balls, then the sweep down ("bolasshot" at its sixth move).
    Routine MainCoroutine();
    /// "Spin": 6 degrees about z every physics step.
    Routine Spin();

    static void Describe(ClassInfo<BallsContainerScript>& c);

    /// Balls a column holds.
    static constexpr int kBalls = 12;
    /// Physics steps of the sweep and the units of each.
    static constexpr int kSweepSteps = 50;
    static constexpr float kSweepStep = 3;

private:
    void AddBall();
};
