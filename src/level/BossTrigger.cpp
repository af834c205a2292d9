/*
 * Sends one wake message and removes itself; the pending-destroy test stops a second collider
 * repeating it.
 */
#include "level/BossTrigger.h"

#include "platform/physics/Collider2D.h"

void BossTrigger::OnTriggerEnter2D(Collider2D& other) {
    if (gameObject()->destroyPending() || other.gameObject()->tag != "Player") return;
    SendMessage(scene().Find("BOSS5"), "ActiveBOSS5");
    scene().Destroy(gameObject());
}
