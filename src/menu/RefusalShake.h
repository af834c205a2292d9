#pragma once
#include "platform/core/Core.h"

/// Shakes a UI element sideways for a moment and puts it back where it was: the menu's "no" (a price the
/// coins do not reach, a locked level or item pressed). A new shake restarts from the element's place.
class RefusalShake : public Component {
    SF_COMPONENT(RefusalShake, Component)
public:
    float seconds = 0.4f;  ///< length of the shake, real seconds
    float distance = 9;    ///< widest swing, reference pixels
    float swings = 4;      ///< back-and-forth swings in one shake

    /// Shakes `element` (adds the component when it has none); nothing for an element without a UIRect.
    static void Shake(GameObject* element);
    /// Starts (or restarts) the shake.
    void Begin();
    /// True while shaking.
    bool shaking() const { return left_ > 0; }

    void Update() override;

    static void Describe(ClassInfo<RefusalShake>& c);

private:
    Vec2 home_;
    float left_ = 0;
};
