/*
 * Tells armed enemies from the rest by a runtime cast.
 */
#include "enemies/FighterKind.h"

#include "enemies/ShooterBullet.h"

const ShooterBullet* FighterKind::Armed(const Enemy& enemy) {
    return dynamic_cast<const ShooterBullet*>(&enemy);
}
