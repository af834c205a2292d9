#pragma once
#include "platform/core/Core.h"

class Slider;
class UIRect;

/// The chip of health a hit takes off a bar, left lit for a moment and then drained: an image over the
/// slider from its value to where the value was, so every hit on a boss shows how much it took.
class BarTrail : public Component {
    SF_COMPONENT(BarTrail, Component)
public:
    Ref<Slider> slider;           ///< the bar that loses health
    float holdSeconds = 0.45f;    ///< how long the chip stays before it drains
    float drainPerSecond = 0.8f;  ///< how fast it drains, in shares of the bar per second

    void Update() override;
    static void Describe(ClassInfo<BarTrail>& c);

    /// Where the chip ends now, as a share of the bar.
    float trail() const { return trail_; }

private:
    float trail_ = -1;
    float lastValue_ = 2;
    float held_ = 0;
};
