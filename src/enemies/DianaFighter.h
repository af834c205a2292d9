#pragma once
#include "enemies/FighterKind.h"

/// A standing target (isDiana): its gun is not held in place, turned or aimed, and as a melee fighter it
/// does not chase.
class DianaFighter : public FighterKind {
public:
    std::string_view name() const override { return "DianaFighter"; }
    bool Has(const Enemy& enemy) const override;
    void Shape(const ShooterBullet& self, FighterTraits& traits) const override;
};
