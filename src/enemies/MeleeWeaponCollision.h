#pragma once
#include "platform/core/Component.h"

class Rigidbody2D;
class Animator;

/// The blade of a melee weapon: a trigger area that, while the player stays in it, schedules a strike
/// `borrame` seconds later: a knock-back along the weapon's direction, then a hit. The damage comes
/// from the ShooterBullet two levels above the weapon.
class MeleeWeaponCollision : public Component {
    SF_COMPONENT(MeleeWeaponCollision, Component)
public:
    float damage = 0;        ///< sent with each strike; copied at start from the wielder
    Ref<Rigidbody2D> rb;     ///< the weapon's body; its rotation gives the knock-back direction
    Ref<Animator> animator;  ///< the weapon's animation player
    Ref<GameObject> owner;   ///< the enemy that wields the weapon
    float borrame = 0;       ///< seconds between the touch and the strike
    bool isAxe = false;      ///< the weapon is an axe
    bool isSpear = false;    ///< the weapon is a spear

    void Start() override;
    void Update() override;
    void OnTriggerStay2D(Collider2D& other) override;

    /// Plays an animation state on the weapon.
    void PlayAnimation(std::string s);

    static void Describe(ClassInfo<MeleeWeaponCollision>& c);

private:
    Routine AttackTimer(GameObject* target);
    float Direction() const;
};
