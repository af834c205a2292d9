#pragma once
#include "bosses/BossKind.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

class Random;

// The spear boss (isSpear with isBoss): vanishes, reappears somewhere in the battle zone and throws
// spears in one of three patterns (a barrage, a sweep, fans); every fourth vanish it sends a volley of
// spears across the arena from its left or right edge first.

/// The spear boss's kind: "SpearBOSSCoroutine" from the start-up, no chase, and the routine stopped
/// once the health is gone.
class SpearBoss : public BossKind {
public:
    std::string_view name() const override { return "SpearBoss"; }
    bool Has(const Enemy& enemy) const override;
    void Arm(ShooterBullet& self) override;
    void Shape(const ShooterBullet& self, FighterTraits& traits) const override;
    void HealthGone(ShooterBullet& self) override;
};

/// "SpearBOSSCoroutine": vanish (every fourth time with the side volley), teleport, appear, aim, attack.
Routine SpearBOSSCoroutine(ShooterBullet& self);

namespace spearboss {
/// The health bar's maximum, whatever health the boss starts with.
inline constexpr int kBarMaximum = 1500;
/// The side volley's edges and rows, fitted to the arena of level 5: the spears appear just inside its
/// left and right walls (the walls would stop a spear thrown from beyond them) and cross its floor.
inline constexpr float kLeftEdgeX = 0;
inline constexpr float kRightEdgeX = 66;
inline constexpr int kVolleyRowLow = 119;
inline constexpr int kVolleyRowHigh = 157;
inline constexpr int kVolleySpears = 14;
/// The collision layer of the volley's spears.
inline constexpr int kVolleyLayer = 18;
/// Every spear the boss throws is drawn this big.
inline constexpr Vec3 kSpearScale{2.9f, 2.9f, 1};

/// Where the boss reappears: a random point of the battle zone (x between its P1 and P4, y between its
/// P1 and P2), moved 10 units along a random axis when it lies within 10 units of the player on both.
Vec2 TeleportPoint(Random& random, Vec2 p1, Vec2 p2, Vec2 p4, Vec2 player);
/// The extra angles of the three fan kinds, degrees.
inline constexpr float kNarrowFan[3] = {-3, 0, 3};
inline constexpr float kWideFan[10] = {-21, -18, -15, -12, -9, 9, 12, 15, 18, 21};
}  // namespace spearboss
