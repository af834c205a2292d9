#pragma once
#include <string>

#include "platform/core/Component.h"

class Rigidbody2D;
class SpriteRenderer;
class Camera;

/// The player's weapon: turns to an angle or a target, shows the aim line, and fires its projectile
/// template at the fire point, limited by a cooldown counted in frames.
class WeaponController : public Component {
    SF_COMPONENT(WeaponController, Component)
public:
    Ref<Rigidbody2D> rb;         ///< the weapon's body; its rotation is the aim angle, degrees
    Ref<GameObject> aimLine;     ///< the aim line object
    Ref<Rigidbody2D> aimLineRb;  ///< the aim line's body, turned with `rb` (found at start)
    Ref<SpriteRenderer>
        aimLineSprite;             ///< the aim line's sprite, shown or hidden by AimMode (found at start)
    Ref<Camera> cam;               ///< kept for scene data; not used
    Ref<GameObject> firePoint;     ///< where shots appear, with its rotation
    Ref<GameObject> bulletPrefab;  ///< the projectile template
    float bulletForce = 2;         ///< kept for scene data; not used
    float cooldown = 0;            ///< frames left before the next shot may fire
    float cooldownMAX = 20;        ///< frames between two shots
    int damageMin = 0;             ///< smallest damage of a shot
    int damageMax = 0;             ///< upper bound of a shot's damage, itself excluded
    int CriticProb = 0;            ///< critical threshold 0..99 (a roll of 1..99 at or below it is critical)
    Ref<GameObject> spriteAnimator;   ///< the visible sprite with the shot animation
    bool needsFlip = false;           ///< mirror `weaponContainer` when pointing left
    Ref<GameObject> weaponContainer;  ///< the part that is mirrored
    std::string animationName;        ///< animation state played at each shot
    bool fireRateBool = false;        ///< a fire-rate boost is running

    void Start() override;
    void Update() override;

    /// Turns the weapon and the aim line to `rotation` degrees.
    void Rotate(float rotation);
    /// Turns the weapon and the aim line by `plus` degrees, keeping the angles within -360..360.
    void IncreaseRotate(float plus);
    /// Shows or hides the aim line, once the cooldown has run below 40%.
    void AimMode(bool value);
    /// Fires when the cooldown allows.
    void Shoot();
    /// Turns toward `objetive` and fires when the cooldown allows.
    void AutoShoot(GameObject* objetive);
    /// Marks `objetive` and turns toward it without firing.
    void AutoAim(GameObject* objetive);
    /// Divides the cooldown by `i` for `i` seconds.
    void FireRateUp(float i);
    /// Sets the frames left before the next shot.
    void SetCooldown(float i);
    /// Mirrors the weapon's picture so that it stays upright when pointing left.
    void KeepWeapon();

    /// The boost: restores the cooldown after `i` seconds.
    Routine FireRateUpCoroutine(float i);

    /// Offset from the weapon's body to the last target turned to.
    Vec2 temporal() const { return {TemporalX_, TemporalY_}; }

    static void Describe(ClassInfo<WeaponController>& c);

private:
    void TurnToward(GameObject* objetive);
    float BodyRotation() const;

    Vec2 mousePos_;
    float TemporalX_ = 0;
    float TemporalY_ = 0;
};
