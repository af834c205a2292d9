#pragma once
#include "abilities/AbilityKit.h"

class Image;

/// The parry button (unlocked by winning level 3): raises a shield around the player for 1.5 s that sends
/// enemy shots and rockets back where they came from.
class parryButtonScript : public Component {
    SF_COMPONENT(parryButtonScript, Component)
public:
    float CD = 0;                 ///< cooldown left, seconds; 0 means ready
    float CDMAX = 20;             ///< full cooldown, seconds (10 from start)
    float Duration = 0.1f;        ///< not read: the shield's own lifetime counts
    Ref<GameObject> player;       ///< the player
    Ref<Image> shadowImage;       ///< the button's cooldown overlay
    Ref<GameObject> parryPrefab;  ///< the shield template; its copy is named "Parry Shield(Clone)"

    static constexpr float kShieldSeconds = 1.5f;

    void Start() override;
    void Update() override;
    /// The button's press.
    void AbilityON();
    /// Raises the shield on the player.
    void Ability();
    /// The cooldown count-down.
    Routine AbilityCD();

    static void Describe(ClassInfo<parryButtonScript>& c);

private:
    AbilityKit::Overlay overlay_;
};
