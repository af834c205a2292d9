#pragma once
#include "platform/core/Core.h"

/// An explosion that hurts the player each time the player enters its area.
class explosionScript : public Component {
    SF_COMPONENT(explosionScript, Component)
public:
    bool isViolet = false;
    bool isGreen = false;

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    static void Describe(ClassInfo<explosionScript>& c);
};
