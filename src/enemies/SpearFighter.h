#pragma once
#include "enemies/FighterKind.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

/// The spear fighter (isSpear, not a boss): its routine "SpearCoroutine" runs from the start-up:
/// vanish, reappear at a random place of the battle zone away from the player, aim, throw a spear, and
/// vanish again. It moves only by these jumps, never by a chase. (The spear boss is a kind of bosses/.)
class SpearFighter : public FighterKind {
public:
    std::string_view name() const override { return "SpearFighter"; }
    bool Has(const Enemy& enemy) const override;
    void Arm(ShooterBullet& self) override;
    void Shape(const ShooterBullet& self, FighterTraits& traits) const override;

    static Routine SpearCoroutine(ShooterBullet& self);
    /// A random point of the battle zone ("BattleZone" children P1, P2, P4), moved 10 units along
    /// one axis when it lies within 10 units of the player on both; false without a battle zone.
    static bool TeleportPoint(ShooterBullet& self, Vec3& out);
};
