#pragma once
#include "platform/core/Core.h"

/// A target on an enemy projectile (the fifth boss's purple orb) that the player's shots strike like an
/// enemy: its object is tagged "Diana", and any hit sets off the projectile it sits on, so the player
/// can shoot homing orbs out of the air.
class ShootableOrb : public Component {
    SF_COMPONENT(ShootableOrb, Component)
public:
    /// A plain hit: sets the projectile off.
    void GetDamage(float damage);
    /// A critical hit: the same.
    void GetCritic(float damage);

    static void Describe(ClassInfo<ShootableOrb>& c);

private:
    void Burst();
};
