#pragma once
#include "platform/core/Core.h"

/// Shows the smoothed frame rate on its world text ("FPS: 30.00"); keeps the last value while paused.
class fpsscript : public Component {
    SF_COMPONENT(fpsscript, Component)
public:
    void Update() override;
};
