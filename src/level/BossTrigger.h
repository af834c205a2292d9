#pragma once
#include "platform/core/Core.h"

/// Wakes the fifth boss the first time the player walks into its trigger area.
class BossTrigger : public Component {
    SF_COMPONENT(BossTrigger, Component)
public:
    void OnTriggerEnter2D(Collider2D& other) override;
};
