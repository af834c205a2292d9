/*
 * Schedules the removal once in Start and needs no per-frame work.
 */
#include "hud/DestroyAtTime.h"

void DestroyAtTime::Start() {
    scene().Destroy(gameObject(), 3);
}
