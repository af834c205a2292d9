/*
 * Supplies the fixed settings that ModeAbility asks for through its virtual mode().
 */
#include "abilities/VanishScript.h"

ModeAbility::Mode VanishScript::mode() const {
    Mode m;
    m.unlockLevel = 5;
    m.duration = 0;
    m.cooldown = 25;
    m.pressSound = "PowerUP";
    m.playerSwitch = "SetVanish";
    return m;
}
