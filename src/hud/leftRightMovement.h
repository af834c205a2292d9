#pragma once
#include "platform/core/Core.h"

/// Drifts its object sideways 0.4 units a frame, turning back every 94 frames; still while paused.
class leftRightMovement : public Component {
    SF_COMPONENT(leftRightMovement, Component)
public:
    void Update() override;

private:
    int cont = 0;            // frames into this leg
    float velocidad = 0.4f;  // step per frame
};
