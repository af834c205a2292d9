#pragma once
#include "platform/core/Component.h"

/// On the exit portal of the box-ring level: when the portal comes on, the ring shatters (every whole box
/// breaks and the ring's recovery stops), so the portal's pull never presses the player against a box.
class PortalRingBreaker : public Component {
    SF_COMPONENT(PortalRingBreaker, Component)
public:
    Ref<GameObject> ring;  ///< the box spawner whose recovery pass stops; may be unset

    /// Stops the ring's recovery and breaks every whole box of the scene.
    void Start() override;

    static void Describe(ClassInfo<PortalRingBreaker>& c);
};
