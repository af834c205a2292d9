#include "hud/PortalPointer.h"

#include "arena/KillCounter.h"
#include "platform/render/SpriteRenderer.h"

void PortalPointer::Describe(ClassInfo<PortalPointer>&) {}

GameObject* PortalPointer::Target() {
    // Found while inactive too: the portal object waits switched off until the kill count opens it.
    if (!portal_) {
        for (const auto& o : scene().objects()) {
            if (o->name == "Succionador") portal_ = o.get();
        }
    }
    GameObject* portal = portal_.get();
    if (!portal) return nullptr;
    // From "PORTAL OPEN" on: the kill counter opens the portal some seconds after its target.
    if (!portal->activeInHierarchy()) return TargetReached() ? portal : nullptr;
    // Shown without its picture (the player's death) it is no exit to go to.
    const auto* sprite = portal->GetComponent<SpriteRenderer>();
    return sprite && !sprite->enabled() ? nullptr : portal;
}

bool PortalPointer::TargetReached() {
    if (!counter_) counter_ = KillCounter::Of(scene());
    const KillCounter* c = counter_.get();
    return c && c->killCounterMax > 0 && c->killCounter >= c->killCounterMax;
}
