/*
 * Holds each orb at a fixed angle while its parent turns, and hands damage to the container that
 * is looked up by name on every hit.
 */
#include "bosses/Boss7.h"

#include "bosses/Boss7ContainerScript.h"
#include "bosses/BossSteps.h"
#include "enemies/ShooterBullet.h"

bool Boss7::Has(const Enemy& enemy) const {
    return enemy.isBoss7;
}

void Boss7::Begin(ShooterBullet& self) {
    self.StartRoutine("BOSS7Coroutine");
}

void Boss7::Hit(Enemy& orb, float damage) {
    GameObject* holder = orb.scene().Find("Boss7Container");
    // Without a container or its script the hit is dropped.
    if (auto* container = holder ? holder->GetComponent<Boss7ContainerScript>() : nullptr)
        container->GetDamage(damage);
}

Routine BOSS7Coroutine(ShooterBullet& self) {
    for (;;) {
        co_await NextFixedStep();
        bosssteps::TurnTo(self.gameObject(), -1);
    }
}
