/*
 * Turns each kill counted by the base class into level events, with the portal opened through a
 * delayed call. ActivarseConTimer reaches the same opening by message, with its own delay.
 */
#include "level/PortalManager.h"

#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

void PortalManager::Describe(ClassInfo<PortalManager>& c) {
    c.Field("portal", &PortalManager::portal);
    c.Field("timer", &PortalManager::timer).Range(range::kFrames);
    c.Field("masterSpawner", &PortalManager::masterSpawner);
    c.Method("Activarse", &PortalManager::Activarse);
    c.Method("ActivarseConTimer", &PortalManager::ActivarseConTimer);
}

void PortalManager::Counted() {
    if (killCounter == 7) {
        if (GameObject* wall = scene().Find("pared de jefe")) {
            // The wall's parts are disabled, not destroyed, because SpawnPointScript::setActive
            // enables them again for a boss.
            if (auto* sprite = wall->GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
            if (auto* box = wall->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
        }
    }
    // Counts beyond the target schedule Activarse again, which just sets the portal active once
    // more.
    if (killCounter >= killCounterMax) Invoke("Activarse", static_cast<float>(timer));
    if (masterSpawner) SendMessage(masterSpawner, "SomeBodyDie", killCounter);
}

void PortalManager::Activarse() {
    if (portal) portal->SetActive(true);
}

void PortalManager::ActivarseConTimer(int seconds) {
    Invoke("Activarse", static_cast<float>(seconds));
}
