#pragma once
#include "platform/core/Core.h"

/// Puts its world text in its parent sprite's sorting layer, above everything else in that layer.
class equalLayer : public Component {
    SF_COMPONENT(equalLayer, Component)
public:
    void Start() override;
};
