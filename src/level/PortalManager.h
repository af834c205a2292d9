#pragma once
#include "platform/core/Core.h"

/// The kill counter on "PortalContainer": counts kills, tells the wave director, opens the boss wall at
/// the seventh kill and the exit portal a set time after the kill target.
class PortalManager : public Component {
    SF_COMPONENT(PortalManager, Component)
public:
    int killCounter = 0;
    int killCounterMax = 0;
    Ref<GameObject> portal;
    int timer = 0;
    Ref<GameObject> masterSpawner;

    void AddKillCounter();
    void Activarse();
    void ActivarseConTimer(int seconds);
    static void Describe(ClassInfo<PortalManager>& c);
};
