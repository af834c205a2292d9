#pragma once
#include "platform/core/Core.h"

/// Gives its user-interface text a new random colour every 10 frames.
class randomcolor : public Component {
    SF_COMPONENT(randomcolor, Component)
public:
    void Update() override;

private:
    int i = 0;  // frames since the last colour
};
