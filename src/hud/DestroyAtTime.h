#pragma once
#include "platform/core/Core.h"

/// Removes its object 3 s of game time after it starts.
class DestroyAtTime : public Component {
    SF_COMPONENT(DestroyAtTime, Component)
public:
    void Start() override;
};
