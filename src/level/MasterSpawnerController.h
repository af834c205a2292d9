#pragma once
#include "platform/core/Core.h"

/// The wave director: switches five wave groups on by a timetable and early by kill counts, and the boss
/// spawner at an exact kill count.
class MasterSpawnerController : public Component {
    SF_COMPONENT(MasterSpawnerController, Component)
public:
    Ref<GameObject> PortalContainer;
    Ref<GameObject> wave1, wave2, wave3, wave4, wave5;
    Ref<GameObject> bossSpawner;
    int flag1 = 0, flag2 = 0, flag3 = 0, flag4 = 0, flag5 = 0;
    int timer1 = 0, timer2 = 0, timer3 = 0, timer4 = 0, timer5 = 0, timer6 = 0;

    void Start() override;
    Routine Timetable();
    void SomeBodyDie(int kills);
    static void Describe(ClassInfo<MasterSpawnerController>& c);
};
