#pragma once
#include "hud/EdgePointer.h"

/// Points at the open exit portal ("Succionador") while it is out of plain view, from the moment it opens
/// until the player is pulled in (or dies).
class PortalPointer : public EdgePointer {
    SF_COMPONENT(PortalPointer, EdgePointer)
public:
    static void Describe(ClassInfo<PortalPointer>& c);

protected:
    GameObject* Target() override;

private:
    Ref<GameObject> portal_;
};
