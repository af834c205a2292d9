#include "level/PortalManager.h"

#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

void PortalManager::Describe(ClassInfo<PortalManager>& c) {
    c.Field("killCounter", &PortalManager::killCounter).Range(range::kTally);
    c.Field("killCounterMax", &PortalManager::killCounterMax).Range(range::kTally);
    c.Field("portal", &PortalManager::portal);
    c.Field("timer", &PortalManager::timer).Range(range::kFrames);
    c.Field("masterSpawner", &PortalManager::masterSpawner);
    c.Method("AddKillCounter", &PortalManager::AddKillCounter);
    c.Method("Activarse", &PortalManager::Activarse);
    c.Method("ActivarseConTimer", &PortalManager::ActivarseConTimer);
}

void PortalManager::Start() {
    lastCount_ = killCounter;
}

void PortalManager::AddKillCounter() {
    if (killCounter != lastCount_) {
        written_ += killCounter - lastCount_;
        // A final boss's fill is followed by its own count, which is no kill: the boss counted itself.
        if (killCounter == kFilledByFinalBoss) ++written_;
    }
    ++killCounter;
    lastCount_ = killCounter;
    if (killCounter == 7) {
        if (GameObject* wall = scene().Find("pared de jefe")) {
            if (auto* sprite = wall->GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
            if (auto* box = wall->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
        }
    }
    if (killCounter >= killCounterMax) Invoke("Activarse", static_cast<float>(timer));
    if (masterSpawner) SendMessage(masterSpawner, "SomeBodyDie", killCounter);
}

void PortalManager::Activarse() {
    if (portal) portal->SetActive(true);
}

void PortalManager::ActivarseConTimer(int seconds) {
    Invoke("Activarse", static_cast<float>(seconds));
}
