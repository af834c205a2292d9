#pragma once
#include "bosses/BossKind.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

// The sixth boss (isBoss6): three rocket attacks chosen at random (a red salvo, a ring of eight lights
// that each fire a fast rocket, a spin that sprays rockets all around), a move to one of three spots
// every second attack and a full-circle rocket spiral every fourth.

/// The sixth boss's kind: "Boss6Coroutine" from the start-up; the gun is turned by the attacks alone,
/// and both routines stop once the health is gone.
class Boss6 : public BossKind {
public:
    std::string_view name() const override { return "Boss6"; }
    bool Has(const Enemy& enemy) const override;
    void Begin(ShooterBullet& self) override;
    void Shape(const ShooterBullet& self, FighterTraits& traits) const override;
    void HealthGone(ShooterBullet& self) override;
};

/// "Boss6Coroutine": 6 s of calm, then attack after attack, with the moves and the spiral.
Routine Boss6Coroutine(ShooterBullet& self);
/// "RandomRockets": the spin's rockets, one every two physics steps along the turning gun.
Routine RandomRockets(ShooterBullet& self);

namespace boss6 {
/// The three spots the boss moves between, fitted to the box ring of level 6.
inline constexpr Vec3 kSpots[3] = {{18.5f, 139.2f, 0}, {33.5f, 139.2f, 0}, {48.5f, 139.2f, 0}};
/// The ring lights, in ring order.
inline constexpr const char* kLightNames[8] = {"BAL1", "BAL2", "BAL3", "BAL4",
                                               "BAL5", "BAL6", "BAL7", "BAL8"};
/// Physics steps of the spin, the spiral and the move.
inline constexpr int kSpinSteps = 300;
inline constexpr int kSpiralRockets = 180;
inline constexpr int kMoveSteps = 100;

/// The next ring index from `index` in direction `d` (+1 or -1), wrapping 8 to 0 and -1 to 7.
int NextRingIndex(int index, int d);
}  // namespace boss6
