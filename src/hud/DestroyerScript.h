#pragma once
#include "platform/core/Core.h"

/// Throws its object to a random spot above where it appeared and removes it `time` seconds later.
class DestroyerScript : public Component {
    SF_COMPONENT(DestroyerScript, Component)
public:
    float time = 0;  ///< seconds of game time before removal
    float YOffset = 100;

    void Start() override;
    static void Describe(ClassInfo<DestroyerScript>& c);
};
