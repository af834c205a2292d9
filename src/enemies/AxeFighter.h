#pragma once
#include "enemies/FighterKind.h"
#include "platform/core/Routine.h"

/// The axe fighter (isAxe): its routine "AxeDash" runs from the start-up: approach, wind up a spinning
/// axe, dash three times at the player, slow down, close in, and start again. The axe turns with its
/// holder, so neither the gun nor a chase moves it.
class AxeFighter : public FighterKind {
public:
    std::string_view name() const override { return "AxeFighter"; }
    bool Has(const Enemy& enemy) const override;
    void Arm(ShooterBullet& self) override;
    void Shape(const ShooterBullet& self, FighterTraits& traits) const override;

    static Routine AxeDash(ShooterBullet& self);
};
