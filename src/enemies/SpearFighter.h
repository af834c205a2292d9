#pragma once
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

class ShooterBullet;

/// The spear fighter's routine "SpearCoroutine" on its ShooterBullet: vanish, reappear at a random
/// place of the battle zone away from the player, aim, throw a spear, and vanish again.
class SpearFighter {
public:
    static Routine SpearCoroutine(ShooterBullet& self);
    /// A random point of the battle zone ("BattleZone" children P1, P2, P4), moved 10 units along
    /// one axis when it lies within 10 units of the player on both; false without a battle zone.
    static bool TeleportPoint(ShooterBullet& self, Vec3& out);
};
