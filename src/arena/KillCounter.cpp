/*
 * Counts deaths while keeping apart what bosses wrote straight into the counter. AddKillCounter
 * compares killCounter with lastCount_ to spot such writes and books the difference in written_,
 * which kills() subtracts.
 */
#include "arena/KillCounter.h"

#include <algorithm>

#include "platform/core/Scene.h"

void KillCounter::Describe(ClassInfo<KillCounter>& c) {
    c.Field("killCounter", &KillCounter::killCounter).Range(range::kTally);
    c.Field("killCounterMax", &KillCounter::killCounterMax).Range(range::kTally);
    c.Method("AddKillCounter", &KillCounter::AddKillCounter);
}

KillCounter* KillCounter::Of(const Scene& scene) {
    GameObject* holder = scene.Find("PortalContainer");
    return holder ? holder->GetComponent<KillCounter>() : nullptr;
}

void KillCounter::Start() {
    lastCount_ = killCounter;
}

void KillCounter::AddKillCounter() {
    if (killCounter != lastCount_) {
        // With 3 kills, a fill to 1000000 adds 999997 here and 1 below; the count becomes 1000001
        // and kills() stays 3.
        written_ += killCounter - lastCount_;
        // A final boss's fill is followed by its own count, which is no kill: the boss counted itself.
        if (killCounter == kFilledByFinalBoss) ++written_;
    }
    ++killCounter;
    lastCount_ = killCounter;
    Counted();
}

void KillCounter::FillForFinalBoss() {
    killCounter = kFilledByFinalBoss;
    AddKillCounter();
}

void KillCounter::RaiseTo(int count) {
    // The raise is booked in written_ by the next AddKillCounter, not here.
    killCounter = std::max(killCounter, count);
}
