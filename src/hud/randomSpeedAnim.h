#pragma once
#include "platform/core/Core.h"

/// Starts the orb bounce at a chosen phase so that several orbs bounce out of step.
class randomSpeedAnim : public Component {
    SF_COMPONENT(randomSpeedAnim, Component)
public:
    float speed = 0;  ///< starting phase of the bounce, 0..1

    void Start() override;
    static void Describe(ClassInfo<randomSpeedAnim>& c);
};
