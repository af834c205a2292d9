#pragma once
#include "platform/core/Component.h"

/// Removes a short-lived effect (a pickup's sparkle, a box's splinters) a fixed time after it starts,
/// for effects whose creator leaves them in the scene.
class EffectLifetime : public Component {
    SF_COMPONENT(EffectLifetime, Component)
public:
    float seconds = 1;  ///< seconds of game time from start until the effect is removed

    void Start() override;

    static void Describe(ClassInfo<EffectLifetime>& c);
};
