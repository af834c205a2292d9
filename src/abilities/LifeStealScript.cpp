/*
 * Supplies only settings; ModeAbility runs the start, press, mode and cooldown.
 */
#include "abilities/LifeStealScript.h"

ModeAbility::Mode LifeStealScript::mode() const {
    Mode m;
    m.unlockLevel = 4;
    m.duration = 5;
    m.cooldown = 15;
    m.pressSound = nullptr;
    m.playerSwitch = "SetLifeSteal";
    return m;
}
