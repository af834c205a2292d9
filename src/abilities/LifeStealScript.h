#pragma once
#include "abilities/ModeAbility.h"

/// The life steal button (unlocked by winning level 4): for five seconds every enemy that dies leaves a
/// health orb behind. It makes no sound of its own: the orbs it brings are the feedback.
class LifeStealScript : public ModeAbility {
    SF_COMPONENT(LifeStealScript, ModeAbility)

protected:
    Mode mode() const override;
};
