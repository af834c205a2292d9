#pragma once
#include "arena/KillCounter.h"
#include "platform/core/Core.h"

/// The kill counter on "PortalContainer" as the level uses it: each count tells the wave director, the
/// seventh opens the boss wall, and reaching the kill target opens the exit portal a set time later.
class PortalManager : public KillCounter {
    SF_COMPONENT(PortalManager, KillCounter)
public:
    Ref<GameObject> portal;
    int timer = 0;
    Ref<GameObject> masterSpawner;

    void Activarse();
    void ActivarseConTimer(int seconds);
    static void Describe(ClassInfo<PortalManager>& c);

protected:
    void Counted() override;
};
