/*
 * Spawns once at Start, after which SpawnChaser keeps itself going by scheduling its own next
 * call.
 */
#include "level/SpawnEnemy.h"

void SpawnEnemy::Describe(ClassInfo<SpawnEnemy>& c) {
    c.Field("Chaser", &SpawnEnemy::Chaser);
    c.Method("SpawnChaser", &SpawnEnemy::SpawnChaser);
}

void SpawnEnemy::Start() {
    SpawnChaser();
}

void SpawnEnemy::SpawnChaser() {
    if (Chaser) scene().Instantiate(*Chaser, gameObject()->position(), 0);
    // Rearmed even when Chaser is unset, so a template assigned later is picked up at the next
    // call.
    Invoke("SpawnChaser", 3);
}
