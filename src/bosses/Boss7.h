#pragma once
#include "bosses/BossKind.h"
#include "platform/core/Routine.h"

// The seventh boss's orbs (isBoss7): FIRE, WATER, EARTH and WIND ride on "Boss7Container"
// (bosses/Boss7ContainerScript.h), which spins, attacks and keeps their shared health.

/// The seventh boss's kind: "BOSS7Coroutine" from the start-up, and every hit on an orb passed on to
/// the container's shared health.
class Boss7 : public BossKind {
public:
    std::string_view name() const override { return "Boss7"; }
    bool Has(const Enemy& enemy) const override;
    void Begin(ShooterBullet& self) override;
    void Hit(Enemy& orb, float damage) override;
};

/// "BOSS7Coroutine": every physics step the orb is turned back upright (less one degree), so it does not
/// spin with its container.
Routine BOSS7Coroutine(ShooterBullet& self);
