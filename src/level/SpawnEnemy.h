#pragma once
#include "platform/core/Core.h"

/// Copies one enemy template at its own position every 3 s, for as long as it exists.
class SpawnEnemy : public Component {
    SF_COMPONENT(SpawnEnemy, Component)
public:
    Ref<GameObject> Chaser;

    void Start() override;
    void SpawnChaser();
    static void Describe(ClassInfo<SpawnEnemy>& c);
};
