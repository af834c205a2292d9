#pragma once
#include "abilities/AbilityKit.h"

class Image;
class ParticleSystem;

/// The roll button (unlocked by winning level 1): a tenth of a second at five times the walking speed in
/// the direction of the left stick, with a full camera flash.
class RollScript : public Component {
    SF_COMPONENT(RollScript, Component)
public:
    float fireRateUpCD = 0;           ///< cooldown left, seconds; 0 means ready
    float fireRateUpCDMAX = 20;       ///< full cooldown, seconds (3 from start)
    Ref<ParticleSystem> SpeedEffect;  ///< the dash trail template shown on the player
    float fireRateDuration = 0.9f;    ///< length of the speed-up, seconds (0.1 from start)
    Ref<GameObject> player;           ///< the player
    Ref<Image> shadowImage;           ///< the button's cooldown overlay

    void Start() override;
    void Update() override;
    /// The button's press.
    void SpeedUp();
    /// The dash and its trail.
    Routine SpeedUpCoroutine();
    /// The cooldown count-down.
    Routine SpeedCD();

    static void Describe(ClassInfo<RollScript>& c);

private:
    AbilityKit::Overlay overlay_;
};
