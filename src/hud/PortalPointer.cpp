#include "hud/PortalPointer.h"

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
    if (!portal || !portal->activeInHierarchy()) return nullptr;
    // Shown without its picture (the player's death) it is no exit to go to.
    const auto* sprite = portal->GetComponent<SpriteRenderer>();
    return sprite && !sprite->enabled() ? nullptr : portal;
}
