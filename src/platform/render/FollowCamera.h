#pragma once
#include "platform/core/Component.h"

/// Moves its object (the camera's) after a target, with a shake noise of a given amplitude and frequency.
class FollowCamera : public Component {
    SF_COMPONENT(FollowCamera, Component)
public:
    Ref<GameObject> follow;  ///< the object followed (e.g. "Player")
    float damping = 0.15f;   ///< seconds to close most of the gap; 0 sticks to the target
    Vec2 offset;             ///< added to the target's position
    float amplitudeGain =
        0;  ///< shake strength (0: no shake); moves the view by up to amplitudeGain * noiseScale units
    float frequencyGain = 1;   ///< shake frequency, cycles per second
    float noiseScale = 0.06f;  ///< world units of shake per unit of amplitudeGain
    bool clampToBounds =
        false;       ///< keep the view (its own camera's, else the main camera's) inside the bounds
    Vec2 boundsMin;  ///< lower-left corner of the area the view may show
    Vec2 boundsMax;  ///< upper-right corner
    float orthographicSize =
        0;  ///< lens half-height given to the scene's main camera each frame (0: leave it)
    float noiseAmplitude() const { return amplitudeGain; }  ///< current shake strength

    void Update() override;
    static void Describe(ClassInfo<FollowCamera>& c);

private:
    Vec2 base_;
    bool placed_ = false;
    float noiseTime_ = 0;
};
