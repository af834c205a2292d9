#pragma once
#include "bosses/BossKind.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

class ShooterBullet;

// The eighth boss (isBoss8, "BOSS8"): drifts about its arena between attacks and picks among two
// spinning spirals of green bullets from its three emitters, a pair of gun turrets, and a charge to
// "PortalContainer" that ends in a slow ring with turrets. After every fourth attack its eye ("BossEye")
// closes, opens and fires a heavy rocket. When the enemy flagged Boss8final dies, "CancelarFinal" stops it
// and every other enemy dies with it.

/// "BOSS8Coroutine": raises the boss bar, 4 s of calm, then the drift and attack after attack.
Routine BOSS8Coroutine(ShooterBullet& self);
/// "BOSS8DASH": every 4 to 7 s, while boss8Dash is set, a glide to a random spot of the arena.
Routine BOSS8DASH(ShooterBullet& self);
/// "CancelarFinal": stops both routines and sends "Die" with 5 to every other enemy.
void CancelarFinal(ShooterBullet& self);
/// The eighth boss's kind: "BOSS8Coroutine" from the start-up, and its own gun fires straight along the
/// gun at double speed.
class Boss8 : public BossKind {
public:
    std::string_view name() const override { return "Boss8"; }
    bool Has(const Enemy& enemy) const override;
    void Begin(ShooterBullet& self) override;
    void Shot(ShooterBullet& self, ShooterShot& shot) override;
};

namespace boss8 {
/// Where the turret pair is placed.
inline constexpr Vec3 kTurretSpots[2] = {{1, 138, 0}, {64, 138, 0}};
/// The arena's random area: x from 2 to 66 (real), y from 125 to 150 (whole units).
inline constexpr float kAreaMinX = 2, kAreaMaxX = 66;
inline constexpr int kAreaMinY = 125, kAreaMaxY = 150;
/// Steps of a spiral and of the ring; degrees turned per spiral step.
inline constexpr int kTurnSteps = 360;
inline constexpr float kSpiralTurn = 7;
/// Seconds between spiral steps and between ring steps.
inline constexpr float kSpiralStep = 0.005f;
inline constexpr float kRingStep = 0.05f;
/// Physics steps of the charge and of a drift, and the share of the remaining way each covers.
inline constexpr int kGlideSteps = 100;
inline constexpr float kChargeShare = 0.04f;
inline constexpr float kDriftShare = 0.05f;
/// Damage of an emitter bullet and of the eye's rocket.
inline constexpr float kBulletDamage = 40;
inline constexpr float kRocketDamage = 150;
/// Attacks between two eye attacks.
inline constexpr int kAttacksPerEye = 4;

/// Whether spiral step `step` fires a volley (multiples of 4 or of 7).
bool SpiralFires(int step);
/// Whether ring step `step` fires a volley (multiples of 3) and whether it also places a turret (of 60).
bool RingFires(int step);
bool RingPlacesTurret(int step);
}  // namespace boss8
