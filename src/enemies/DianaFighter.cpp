/*
 * Recognises armed enemies flagged isDiana and clears their traits for holding the gun, turning it
 * and chasing.
 */
#include "enemies/DianaFighter.h"

#include "enemies/ShooterBullet.h"

bool DianaFighter::Has(const Enemy& enemy) const {
    const ShooterBullet* s = Armed(enemy);
    return s && s->isDiana;
}

void DianaFighter::Shape(const ShooterBullet&, FighterTraits& traits) const {
    traits.holdsGun = false;
    traits.turnsGun = false;
    traits.chases = false;
}
