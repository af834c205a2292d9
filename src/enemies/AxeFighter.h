#pragma once
#include "platform/core/Routine.h"

class ShooterBullet;

/// The axe fighter's routine "AxeDash" on its ShooterBullet: approach, wind up a spinning axe, dash
/// three times at the player, slow down, close in, and start again.
class AxeFighter {
public:
    static Routine AxeDash(ShooterBullet& self);
};
