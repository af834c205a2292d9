#pragma once
#include "platform/core/Core.h"

/// Drops explosion spawn points around the player at random intervals; every fourth to sixth lands on it.
class SpawnerExplosion : public Component {
    SF_COMPONENT(SpawnerExplosion, Component)
public:
    Ref<GameObject> Explosion;
    Ref<GameObject> player;
    int cont = 0;
    float SpawnSpeed = 2;

    void Start() override;
    Routine DropRoutine();
    static void Describe(ClassInfo<SpawnerExplosion>& c);

private:
    void Drop();
};
