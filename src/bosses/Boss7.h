#pragma once
#include "platform/core/Routine.h"

class ShooterBullet;

// The seventh boss's orbs (isBoss7): FIRE, WATER, EARTH and WIND ride on "Boss7Container"
// (bosses/Boss7ContainerScript.h), which spins, attacks and keeps their shared health.

/// "BOSS7Coroutine": every physics step the orb is turned back upright (less one degree), so it does not
/// spin with its container.
Routine BOSS7Coroutine(ShooterBullet& self);
