#pragma once
#include "platform/core/Component.h"

/// The health display "hubby": one Vorn per point of maximum health, bouncing while lit, black once lost.
class HubbyScript : public Component {
    SF_COMPONENT(HubbyScript, Component)
public:
    Ref<GameObject> vorn1, vorn2, vorn3, vorn4, vorn5, vorn6;  ///< the orbs for health points 1..6

    /// Removes the orbs beyond the stored maximum health and lights the rest.
    void Start() override;
    /// Lights the orbs up to health `h` and blacks out the others, restarting their bounce out of step.
    void ChangeAnimations(int h);

    static void Describe(ClassInfo<HubbyScript>& c);
};
