/*
 * Holds the orb at a fixed angle while its container spins.
 */
#include "bosses/Boss7.h"

#include "bosses/BossSteps.h"
#include "enemies/ShooterBullet.h"

Routine BOSS7Coroutine(ShooterBullet& self) {
    for (;;) {
        co_await NextFixedStep();
        bosssteps::TurnTo(self.gameObject(), -1);
    }
}
