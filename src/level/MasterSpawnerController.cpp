/*
 * Switches groups of spawners on from two independent sources: Timetable, started once, steps
 * through five waits, while SomeBodyDie reacts to each kill count it is sent. Neither cancels the
 * other, so a wave brought on early by kills is switched on again when its time comes.
 */
#include "level/MasterSpawnerController.h"

namespace {
void SwitchOn(const Ref<GameObject>& group) {
    if (group) group->SetActive(true);
}
}  // namespace

void MasterSpawnerController::Describe(ClassInfo<MasterSpawnerController>& c) {
    c.Field("PortalContainer", &MasterSpawnerController::PortalContainer);
    c.Field("wave1", &MasterSpawnerController::wave1);
    c.Field("wave2", &MasterSpawnerController::wave2);
    c.Field("wave3", &MasterSpawnerController::wave3);
    c.Field("wave4", &MasterSpawnerController::wave4);
    c.Field("wave5", &MasterSpawnerController::wave5);
    c.Field("bossSpawner", &MasterSpawnerController::bossSpawner);
    c.Field("flag1", &MasterSpawnerController::flag1).Range(range::kFrames);
    c.Field("flag2", &MasterSpawnerController::flag2).Range(range::kFrames);
    c.Field("flag3", &MasterSpawnerController::flag3).Range(range::kFrames);
    c.Field("flag4", &MasterSpawnerController::flag4).Range(range::kFrames);
    c.Field("flag5", &MasterSpawnerController::flag5).Range(range::kFrames);
    c.Field("timer1", &MasterSpawnerController::timer1).Range(range::kFrames);
    c.Field("timer2", &MasterSpawnerController::timer2).Range(range::kFrames);
    c.Field("timer3", &MasterSpawnerController::timer3).Range(range::kFrames);
    c.Field("timer4", &MasterSpawnerController::timer4).Range(range::kFrames);
    c.Field("timer5", &MasterSpawnerController::timer5).Range(range::kFrames);
    c.Field("timer6", &MasterSpawnerController::timer6).Range(range::kFrames);
    c.Method("SomeBodyDie", &MasterSpawnerController::SomeBodyDie);
    c.Routine("Timetable", &MasterSpawnerController::Timetable);
}

void MasterSpawnerController::Start() {
    StartRoutine("Timetable");
}

Routine MasterSpawnerController::Timetable() {
    // The waits add up instead of counting from the start: timers of 5, 10 and 20 bring on the
    // first three waves at about 5, 15 and 35 seconds.
    co_await Wait(static_cast<float>(timer1));
    SwitchOn(wave1);
    co_await Wait(static_cast<float>(timer2));
    SwitchOn(wave2);
    co_await Wait(static_cast<float>(timer3));
    SwitchOn(wave3);
    co_await Wait(static_cast<float>(timer4));
    SwitchOn(wave4);
    co_await Wait(static_cast<float>(timer5));
    SwitchOn(wave5);
}

void MasterSpawnerController::SomeBodyDie(int kills) {
    // The tests are independent, so one count can bring on several waves: with flags of 5, 10 and
    // 15, a count of 10 switches on wave2 and wave3. The first wave comes from the timetable
    // alone.
    if (kills >= flag1) SwitchOn(wave2);
    if (kills >= flag2) SwitchOn(wave3);
    if (kills >= flag3) SwitchOn(wave4);
    if (kills >= flag4) SwitchOn(wave5);
    // Equality keeps later kills from switching the spawner on again, but a count that jumped past
    // flag5 would miss it.
    if (kills == flag5) SwitchOn(bossSpawner);
}
