#pragma once
#include "platform/core/Component.h"

class Rigidbody2D;
class Joystick;
class Camera;
class Image;
class ParticleSystem;
class SpriteRenderer;
struct MouseState;

/// The player character: built from the stored progress at start, walks with the left stick, picks the
/// nearest visible enemy, drives its weapon from the right stick and touches, and answers every message
/// that the rest of the game sends to the player (hits, knock-back, healing, coins, ability switches, death).
class PlayerController : public Component {
    SF_COMPONENT(PlayerController, Component)
public:
    int maxHealth = 0;                   ///< maximum health in hits, read from the stored settings at start
    int health = 0;                      ///< current health; 0 or less means dead
    float moveSpeed = 1;                 ///< walking speed factor
    float moveSpeedBase = 1;             ///< speed factor restored by SpeedRecover (the scene's moveSpeed)
    bool blinking = false;               ///< true while hits are ignored (blink after a hit, vanish)
    Ref<GameObject> playerExplosion;     ///< effect template copied at the player on death
    Ref<ParticleSystem> fireRateEffect;  ///< kept for scene data; not used
    Ref<Rigidbody2D> rb;                 ///< the player's body
    Ref<Joystick> joystickL;             ///< movement stick
    Ref<Joystick> joystickR;             ///< aiming stick
    Ref<Camera> camera;                  ///< camera for touches on the aiming stick; receives the hurt shake
    Ref<GameObject> weapon;              ///< the weapon copy, child of the player
    Ref<GameObject> target;              ///< the enemy aimed at this frame, or none
    int layer_mask = 0;                  ///< layers seen by the targeting ray (the "Enemy" layer)
    Ref<Image> healthImage;              ///< kept for scene data; not used
    int coins = 0;                       ///< coins picked up in this level
    Ref<GameObject> coinsText;           ///< the "Coin text" object showing `coins`
    bool lifeStealMode = false;          ///< life steal active
    bool vanishMode = false;             ///< vanish active
    bool allDirectionsBool = false;      ///< all-directions fire active (the ability drives the weapon)
    Ref<GameObject> weaponSprite;        ///< the weapon's visible sprite object
    Ref<GameObject> weaponPrefab1, weaponPrefab2, weaponPrefab3, weaponPrefab4, weaponPrefab5, weaponPrefab6,
        weaponPrefab7;  ///< weapon templates by stored weapon index 0..6
    Ref<GameObject> hatPref1, hatPref2, hatPref3, hatPref4, hatPref5, hatPref6, hatPref7, hatPref8, hatPref9,
        hatPref10, hatPref11, hatPref12, hatPref13;  ///< hat templates by stored hat index 0..12
    bool EndLevel = false;                           ///< the player has entered the exit portal
    Ref<GameObject> portal;                          ///< the exit portal, shown on death
    Vec2 slowed;  ///< external push added to the movement every frame (boss wind)

    void Start() override;
    void Update() override;

    /// Drives the weapon for this frame from the aiming stick, the mouse, the fire control and the touches.
    void UseWeapon();
    /// Chooses the nearest enemy that the targeting ray sees on screen and sends it "Targeted".
    GameObject* GetClosestTarget();
    /// The enemy nearest to the player, with no visibility test.
    GameObject* GetClosestEnemy();
    /// Unit vector pointing from `origin` to `ending`.
    static Vec2 AngleBetween2Positions(Vec2 origin, Vec2 ending);
    /// (cos radian, sin radian).
    static Vec2 RadianToVector2(float radian);
    /// The unit vector at `degree` degrees, scaled by `length`.
    static Vec2 DegreeToVector2(float degree, float length);
    /// Colours the body sprite from the stored "playerColor".
    void SetColor();
    /// The body colour of a stored "playerColor" from 1 to 8 (white outside that range).
    static Color BodyColor(int index);
    /// Starts the end-of-level animation (once).
    void EndLevelAnimation();

    /// A hit: one point of health unless blinking or vanished.
    void GetDamage();
    /// Knock-back along `rotation` degrees unless blinking or vanished.
    void GetMeleeRecoil(float rotation);
    /// Heals one point, capped at maxHealth; the amount is not used.
    void GetHealing(float i);
    /// Adds coins and updates the coin text.
    void GrabCoin(int multiplier);
    /// Multiplies the walking speed.
    void SpeedUp(float i);
    /// Restores the walking speed of the scene.
    void SpeedRecover();
    /// Switches life steal.
    void SetLifeSteal(bool i);
    /// Switches vanish: translucent and untouchable.
    void SetVanish(bool i);
    /// Switches all-directions fire.
    void SetAllDirections(bool i);
    /// The death sequence (runs once).
    void Die();

    /// The blink after a hit: 20 steps of 0.12 s.
    Routine BlinkCoroutine();
    /// The knock-back: 50 frame steps along `dir`, slowing down.
    Routine MeleeRecoilCR(Vec2 dir);

    /// The movement input of the last frame, push included.
    Vec2 movement() const { return movement_; }
    /// The hat copy.
    GameObject* hat() const { return hat_.get(); }
    /// Frames counted since start.
    int getClosest() const { return getClosest_; }

    static void Describe(ClassInfo<PlayerController>& c);

private:
    Vec2 KnockBackStep(Vec2 dir);
    void KeepTap(bool tapped, bool ready, GameObject* t);
    void AimAtPointer(const MouseState& mouse);
    void Walk();
    void ChangeAlphas(float a, float b, float c);
    GameObject* WeaponTemplate(int index) const;
    GameObject* HatTemplate(int index) const;

    Vec2 movement_;
    Ref<GameObject> hat_;
    int getClosest_ = 0;
    bool dead_ = false;             // the death sequence has run
    bool pendingTap_ = false;       // a fire tap came while the weapon cooled down
    int mousePress_ = -1;           // the touch id of the mouse press being followed
    bool mousePressOnHud_ = false;  // that press began on a HUD button: it does not fire
};
