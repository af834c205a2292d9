#pragma once
#include "platform/core/Component.h"

class Rigidbody2D;

/// A projectile fired by the player's weapon (bullet, arrow, sniper round, rocket or rocket fragment):
/// takes its damage from the player's weapon at start, is launched once, and on its first impact hurts
/// an enemy or stops at a wall, shakes the camera, may burst into fragments, and lingers invisible until
/// it is removed 9 s after it started. An enemy's parry zone sends it back against the player.
class bulletController : public Component {
    SF_COMPONENT(bulletController, Component)
public:
    float criticProb = 0;           ///< critical threshold, copied from the weapon at start
    int damage = 0;                 ///< this projectile's damage, rolled at start
    float speed = 0;                ///< strength of the launch impulse
    Ref<GameObject> camera;         ///< "Main Camera", found at start
    bool isArrow = false;           ///< kept for scene data (arrows stick through their tag "Arrow")
    Ref<GameObject> player;         ///< "Player", found at start
    bool isP90 = false;             ///< leaves with a small random spread
    bool isRocket = false;          ///< plays the rocket animation and may burst into fragments
    Ref<GameObject> rocketPrefab;   ///< fragment template of the burst
    int RocketDivitionLast = 0;     ///< generations of bursts still to come; bursts only above 0
    bool isSniper = false;          ///< uses SniperEffect and keeps its trail after impact
    Ref<GameObject> SniperEffect;   ///< impact effect template of sniper rounds
    Ref<GameObject> regularEffect;  ///< impact effect template of the others; may be none
    float startAngle = 0;           ///< rotation at start, degrees (without the p90 spread)
    bool parried = false;           ///< reflected by an enemy's parry zone: hurts the player, not enemies

    void Start() override;
    void Update() override;
    /// Switches the spent body and collider off before the physics step that follows the impact.
    void FixedUpdate() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D& other) override;

    /// Removes the projectile's object.
    void AutoDestroy();
    /// Removes the trail (unless a sniper round), the body and the collider.
    void DestroyCollider();
    /// Bursts into 18 fragments, 20 degrees apart, while RocketDivitionLast is above 0.
    void DivideRocket();

    /// Times the rotation has been restored after impact (at most 3).
    int StartAngleFlag() const { return StartAngleFlag_; }
    /// The projectile has struck something.
    bool hitted() const { return hitted_; }

    static void Describe(ClassInfo<bulletController>& c);

private:
    bool IsEnemyHit(const GameObject* other) const;
    void DamageRoll(GameObject* other);
    void Hide();
    void Shake();
    void PlaySound(Msg sound);
    GameObject* ImpactEffect() const;
    void SpawnEffect(GameObject* effect, float lifetime);

    int StartAngleFlag_ = 0;
    bool hitted_ = false;
    bool colliderOff_ = false;  // spent: body and collider go off before the next physics step
    bool divided_ = false;      // a projectile bursts once, even when it strikes several enemies at once
};
