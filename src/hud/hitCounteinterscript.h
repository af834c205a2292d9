#pragma once
#include "platform/core/Core.h"

/// A hit effect that keeps the rotation it was given, whatever its parent does, and goes after 7 s.
class hitCounteinterscript : public Component {
    SF_COMPONENT(hitCounteinterscript, Component)
public:
    void Start() override;
    void Update() override;
    /// Turns the effect to `q` (world degrees about z) and holds it there.
    void SetRotation(float q);

    static void Describe(ClassInfo<hitCounteinterscript>& c);

private:
    float aux = 0;  // the rotation to hold, world degrees
};
