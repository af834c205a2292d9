/*
 * After an initial four-second wait, a routine started by name drops explosions at or near the
 * player for as long as the player reference holds. Each pause is drawn between SpawnSpeed and
 * twice that, so 2 to 4 at the default of 2.
 */
#include "level/SpawnerExplosion.h"

void SpawnerExplosion::Describe(ClassInfo<SpawnerExplosion>& c) {
    c.Field("Explosion", &SpawnerExplosion::Explosion);
    c.Field("player", &SpawnerExplosion::player);
    c.Field("cont", &SpawnerExplosion::cont).Range(range::kFrames);
    c.Field("SpawnSpeed", &SpawnerExplosion::SpawnSpeed).Range(range::kDuration);
    c.Routine("DropRoutine", &SpawnerExplosion::DropRoutine);
}

void SpawnerExplosion::Start() {
    player = scene().Find("Player");
    StartRoutine("DropRoutine");
}

Routine SpawnerExplosion::DropRoutine() {
    co_await Wait(4);
    // Once the player is gone there is nothing to drop on.
    while (player) {
        Drop();
        co_await Wait(random().Range(SpawnSpeed, 2 * SpawnSpeed));
    }
}

void SpawnerExplosion::Drop() {
    ++cont;
    // Drawn afresh on every drop: a count of 4 lands on the player if the draw is 4 but scatters
    // by up to 20 per axis if it is 5. Only a drop on the player restarts the count.
    const int limit = random().Range(4, 6);
    if (!Explosion) return;
    Vec3 at = player->position();
    if (cont < limit) {
        at.x += random().Range(-20.0f, 20.0f);
        at.y += random().Range(-20.0f, 20.0f);
    } else {
        cont = 0;
    }
    scene().Instantiate(*Explosion, at, 0);
}
