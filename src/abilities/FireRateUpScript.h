#pragma once
#include "abilities/AbilityKit.h"

class Image;
class ParticleSystem;

/// The fire-rate boost button (unlocked by winning level 2): the weapon fires three times as fast for a
/// while, with a glow on the player and the camera's colour fringe.
class FireRateUpScript : public Component {
    SF_COMPONENT(FireRateUpScript, Component)
public:
    float fireRateUpCD = 0;              ///< cooldown left, seconds; 0 means ready
    float fireRateUpCDMAX = 20;          ///< full cooldown, seconds
    Ref<ParticleSystem> fireRateEffect;  ///< the glow template shown on the player
    float fireRateDuration = 5;          ///< the glow burns for half of it, seconds
    Ref<GameObject> weapon;              ///< the player's weapon copy, found 0.01 s after start
    Ref<GameObject> player;              ///< the player
    Ref<Image> shadowImage;              ///< the button's cooldown overlay
    bool rapidisimo = false;             ///< true from the press until the glow is removed

    void Start() override;
    void Update() override;
    /// The button's press.
    void FireRateUp();
    /// Takes the player's weapon copy.
    void setWeapon();
    /// The glow and the weapon's boost.
    Routine FireRateUpCoroutine();
    /// The cooldown count-down.
    Routine FireRateCD();

    static void Describe(ClassInfo<FireRateUpScript>& c);

private:
    AbilityKit::Overlay overlay_;
};
