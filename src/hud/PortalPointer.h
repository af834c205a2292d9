#pragma once
#include "hud/EdgePointer.h"

class KillCounter;

/// Points at the exit portal ("Succionador") while it is out of plain view, from the moment the kill count
/// reaches its target ("PORTAL OPEN", while the portal still waits to switch on) until the player is pulled
/// in (or dies).
class PortalPointer : public EdgePointer {
    SF_COMPONENT(PortalPointer, EdgePointer)
public:
    static void Describe(ClassInfo<PortalPointer>& c);

protected:
    GameObject* Target() override;
    /// Still switched off, it cannot be seen where it will open: the marker shows its spot.
    bool Unseen(GameObject* portal) override { return !portal->activeInHierarchy(); }

private:
    bool TargetReached();

    Ref<GameObject> portal_;
    Ref<KillCounter> counter_;
};
