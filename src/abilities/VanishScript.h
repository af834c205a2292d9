#pragma once
#include "abilities/ModeAbility.h"

/// The vanish button (unlocked by winning level 5): for its duration the player turns translucent and
/// nothing can hurt it.
class VanishScript : public ModeAbility {
    SF_COMPONENT(VanishScript, ModeAbility)

protected:
    Mode mode() const override;
};
