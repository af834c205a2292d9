#pragma once
#include "platform/core/Component.h"

class Rigidbody2D;

/// Decoration: makes its body run in a small circle on the spot.
class coinSpin : public Component {
    SF_COMPONENT(coinSpin, Component)
protected:
    Ref<Rigidbody2D> rb;

public:
    void Start() override;
    void Update() override;

    static void Describe(ClassInfo<coinSpin>& c);
};
