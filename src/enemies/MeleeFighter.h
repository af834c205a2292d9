#pragma once
#include "enemies/FighterKind.h"

/// Every melee fighter (isMelee: the axe and spear fighters and the melee bosses): it never walks about,
/// aims or fires as a gunman does; it chases the player instead, unless its own kind stops the chase.
class MeleeFighter : public FighterKind {
public:
    std::string_view name() const override { return "MeleeFighter"; }
    bool Has(const Enemy& enemy) const override;
    void Shape(const ShooterBullet& self, FighterTraits& traits) const override;
};
