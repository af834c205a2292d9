/*
 * Claims armed enemies flagged isMelee and turns off their gunman's walking and firing, leaving
 * other traits alone.
 */
#include "enemies/MeleeFighter.h"

#include "enemies/ShooterBullet.h"

bool MeleeFighter::Has(const Enemy& enemy) const {
    const ShooterBullet* s = Armed(enemy);
    return s && s->isMelee;
}

void MeleeFighter::Shape(const ShooterBullet&, FighterTraits& traits) const {
    traits.walksAbout = false;
    traits.firesGun = false;
}
