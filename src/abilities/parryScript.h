#pragma once
#include "platform/core/Core.h"

/// The parry shield's trigger: tells every enemy shot and rocket that enters it that it has been parried
/// (each projectile turns back once; a second "Parried" does nothing on its side).
class parryScript : public Component {
    SF_COMPONENT(parryScript, Component)
public:
    void OnTriggerEnter2D(Collider2D& other) override;
    static void Describe(ClassInfo<parryScript>&) {}
};
