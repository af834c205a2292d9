#pragma once
#include "platform/core/Core.h"

/// Switches its own object off as soon as the player starts leaving the level.
class desapearwhenlvlend : public Component {
    SF_COMPONENT(desapearwhenlvlend, Component)
public:
    void Start() override;
    void Update() override;

private:
    Ref<GameObject> player;
};
