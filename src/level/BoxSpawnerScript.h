#pragma once
#include <vector>

#include "platform/core/Component.h"

/// Builds the fixed ring of 36 breakable boxes around the arena's middle and, every 20 s, brings
/// the broken ones back, one box per physics step.
class BoxSpawnerScript : public Component {
    SF_COMPONENT(BoxSpawnerScript, Component)
public:
    Ref<GameObject> Box;                   ///< the box template copied into the ring
    std::vector<Ref<GameObject>> arreglo;  ///< the ring's boxes in creation order (the middle ones twice)
    int cont = 0;                          ///< next free entry of arreglo

    BoxSpawnerScript() : arreglo(kEntries) {}

    void Start() override;

    /// Entries the ring records: four per offset, 7 offsets along the rows and 3 along the columns.
    static constexpr int kEntries = 40;
    /// Seconds between recovery passes.
    static constexpr float kRecoverEvery = 20;

    static void Describe(ClassInfo<BoxSpawnerScript>& c);

private:
    Routine RecoverBoxes();
    GameObject* Place(Vec2 position);
    void Record(GameObject* box);
};
