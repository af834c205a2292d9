#pragma once
#include "abilities/AbilityKit.h"

class Image;
class ParticleSystem;

/// The common button of the abilities that put the player in a mode for a while (life steal, vanish):
/// locked until its level is won, a press starts the mode with its effect on the player and the
/// cooldown, the overlay shows the cooldown. Each ability says what differs in Mode.
class ModeAbility : public Component {
    SF_COMPONENT(ModeAbility, Component)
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

    static void Describe(ClassInfo<ModeAbility>& c);

protected:
    /// What one mode ability sets and sends.
    struct Mode {
        int unlockLevel = 0;                 ///< the level whose win unlocks the button
        float duration = 0;                  ///< Duration set at start, seconds (0 keeps the field's value)
        float cooldown = 0;                  ///< CDMAX set at start, seconds
        const char* pressSound = nullptr;    ///< the AudioManager message of a press, or none
        const char* playerSwitch = nullptr;  ///< the player's message that switches the mode on and off
    };
    virtual Mode mode() const = 0;

private:
    AbilityKit::Overlay overlay_;
};
