/*
 * Breaks the scene's boxes once, at start, after destroying the spawner that would bring them
 * back.
 */
#include "level/PortalRingBreaker.h"

#include <vector>

#include "arena/BoxScript.h"
#include "platform/core/Core.h"

void PortalRingBreaker::Describe(ClassInfo<PortalRingBreaker>& c) {
    c.Field("ring", &PortalRingBreaker::ring);
}

void PortalRingBreaker::Start() {
    if (GameObject* spawner = ring.get()) scene().Destroy(spawner);
    // Boxes are collected first so that the scene's object list is not being walked while
    // SendCollision runs.
    std::vector<BoxScript*> whole;
    for (const auto& o : scene().objects()) {
        auto* box = o->GetComponent<BoxScript>();
        if (box && box->whole() && !o->destroyPending()) whole.push_back(box);
    }
    for (BoxScript* box : whole) box->SendCollision();
}
