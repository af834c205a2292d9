#pragma once
#include "abilities/AbilityKit.h"

class Image;
class ParticleSystem;

/// The life steal button (unlocked by winning level 4): for five seconds every enemy that dies leaves a
/// health orb behind.
class LifeStealScript : public Component {
    SF_COMPONENT(LifeStealScript, Component)
public:
    float CD = 0;                ///< cooldown left, seconds; 0 means ready
    float CDMAX = 20;            ///< full cooldown, seconds
    Ref<ParticleSystem> Effect;  ///< the effect template shown on the player while the mode lasts
    float Duration = 0.1f;       ///< how long the mode lasts, seconds
    Ref<GameObject> player;      ///< the player
    Ref<Image> shadowImage;      ///< the button's cooldown overlay

    void Start() override;
    void Update() override;
    /// The button's press.
    void AbilityON();
    /// The mode on the player and its effect.
    Routine SpeedUpCoroutine();
    /// The cooldown count-down.
    Routine AbilityCD();

    static void Describe(ClassInfo<LifeStealScript>& c);

private:
    AbilityKit::Overlay overlay_;
};
