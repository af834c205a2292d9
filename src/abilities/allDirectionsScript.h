#pragma once
#include "abilities/AbilityKit.h"

class Image;
class ParticleSystem;

/// The all-directions button (unlocked by winning level 6): the weapon spins around the player for 1.85 s
/// firing at every 10-degree step, `level` turns of 37 shots.
class allDirectionsScript : public Component {
    SF_COMPONENT(allDirectionsScript, Component)
public:
    float CD = 0;                ///< cooldown left, seconds; 0 means ready
    float CDMAX = 20;            ///< full cooldown, seconds (15 from start)
    Ref<ParticleSystem> Effect;  ///< the burst template shown on the player during the spin
    Ref<GameObject> player;      ///< the player
    Ref<Image> shadowImage;      ///< the button's cooldown overlay
    Ref<GameObject> weapon;      ///< the player's weapon copy, found 0.01 s after start
    int level = 1;               ///< turns of the spin; the shots are level x 37

    void Start() override;
    void Update() override;
    /// The button's press.
    void AbilityON();
    /// Takes the player's weapon copy.
    void setWeapon();
    /// The spin.
    Routine AbilityCoroutine();
    /// The cooldown count-down.
    Routine AbilityCD();

    static void Describe(ClassInfo<allDirectionsScript>& c);

private:
    void FireStep(float step);
    AbilityKit::Overlay overlay_;
};
