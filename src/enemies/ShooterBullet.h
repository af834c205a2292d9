#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/FighterKind.h"

class ParticleSystem;

/// The routine names ShooterBullet answers to (data and other objects start and stop them by name); the
/// bodies come from the engine's FighterKinds.
inline constexpr std::array<const char*, 11> kShooterRoutineNames{
    "AxeDash",        "SpearCoroutine", "SpearBOSSCoroutine", "boss3MAXCorroutine",
    "Boss5Coroutine", "SpawnEnemies",   "Boss6Coroutine",     "RandomRockets",
    "BOSS7Coroutine", "BOSS8Coroutine", "BOSS8DASH",
};

/// The boss-only named messages ShooterBullet answers to; the bodies come from the engine's FighterKinds.
inline constexpr std::array<const char*, 5> kShooterMessageNames{
    "StopBoss3", "ActiveBOSS5", "AngryBoss5", "CancelarCuetes", "CancelarFinal",
};

/// The armed enemy: gunmen that walk, aim with a five-stage aim line and fire; melee fighters
/// (isMelee, with an axe or a spear); and the bosses, which are armed enemies with a boss flag and
/// a routine of their own. Every aim and walk timer counts frame updates, not seconds.
///
/// This class is the data face: every field, message and routine name scene data uses. What each
/// fighter kind and each boss does lives in its own FighterKind (enemies/FighterKind.h), gathered at
/// start-up from the engine's FighterKinds and called at fixed points of the start-up, the frame update
/// and the callbacks; the named routines and messages forward to the bodies registered there. The frame
/// update asks the traits the kinds shaped at start-up (MeleeFighter turns off walking about and firing,
/// DianaFighter the held gun), never the kind flags themselves.
///
/// Fields the game treats as private working state are public here so that those files can use
/// them; they are described for data like the rest, under the game's names.
class ShooterBullet : public Enemy {
    SF_COMPONENT(ShooterBullet, Enemy)
public:
    Ref<GameObject> camera;              ///< "Main Camera", found at start
    int ammoType = 0;                    ///< 0 bullet, 1 rocket, 2 three-shell, 3 five-shell
    bool wallDetected = false;           ///< the last sight test met a wall before the player
    Ref<GameObject> bulletPrefab;        ///< the projectile or shell copied at each shot
    Ref<GameObject> aimLine;             ///< the aim line child
    Ref<Rigidbody2D> aimLineRb;          ///< the aim line's body, found at start
    Ref<GameObject> firePoint;           ///< the muzzle: shots appear at its position
    Ref<GameObject> pistol;              ///< the gun: its rotation is the shot's; plays the recoil
    Ref<Rigidbody2D> pistolContainerRb;  ///< the pivot's body, found at start
    Ref<SpriteRenderer> aimLineSpr;      ///< the aim line's sprite, found at start
    std::string line1;                   ///< aim line sprite, stage 1
    std::string line2;                   ///< aim line sprite, stage 2
    std::string line3;                   ///< aim line sprite, stage 3
    std::string line4;                   ///< aim line sprite, stage 4
    std::string line5;                   ///< aim line sprite, stage 5
    Ref<GameObject> pistolContainer;     ///< the pivot turned to aim and flipped vertically
    float damage = 0;                    ///< base damage; each shot carries damage x damage
    int startAimInt = 0;                 ///< counter value at which aiming starts (frames)
    int aimSpeed = 0;                    ///< frames per aim stage
    std::string recoilName;              ///< animation state of `pistol` played at each shot
    int cont = 0;                        ///< the aim-and-fire counter (frames)
    bool flipR = false;                  ///< the gun points into the left half (drawn flipped)
    int machinegunCont = 0;              ///< 0 single shots; else the shot's number within a burst
    int machinegunCant = 0;              ///< shots per burst
    bool isP90 = false;                  ///< the aim line sits at (-0.5, -0.16) off the pivot
    float machineDispersion = 0;         ///< spread of the current shot, degrees
    int walkCont = 0;                    ///< the walk timer (frames)
    bool isMelee = false;                ///< a melee fighter: never aims or fires a gun
    float meleeRS = 0;                   ///< melee chase turning factor, degrees per second
    float meleeS = 0;                    ///< melee chase speed, units per second
    bool canFlip = true;                 ///< the gun may be flipped (SetCanFlip)
    bool isAxe = false;                  ///< axe fighter
    bool isSpear = false;                ///< spear fighter (spear boss with isBoss)
    Ref<GameObject> spearEffect;         ///< puff template where a spear fighter vanishes and appears
    Ref<GameObject> weapon;              ///< the melee weapon child
    Ref<GameObject> spearPrefab;         ///< thrown spear template
    Ref<GameObject> BZ;                  ///< "BattleZone", found at start (teleport area)
    int spriteShape = 0;                 ///< shape level 0..4
    std::string sprite1;                 ///< look of shape level 1
    std::string sprite2;                 ///< look of shape level 2
    std::string sprite3;                 ///< look of shape level 3
    std::string sprite4;                 ///< look of shape level 4
    bool isDiana = false;                ///< a standing target: the gun is not held, turned or aimed
    int temporalCount = 0;               ///< frames spent without moving (turn-when-stuck)
    Vec3 temPos;                         ///< position at the previous frame
    int aditionalAngle = 90;             ///< next turn when stuck, degrees
    int aditionalCont = 0;               ///< turns made in the current cycle of three
    bool needFlipInWall = false;         ///< the turn-when-stuck rule is on
    bool hasAcurracy = false;            ///< single shots never get the wild spread
    bool isBoss2 = false;                ///< boss 2
    int boss2Cont = 0;                   ///< completed bursts (boss 2's phases)
    Ref<ParticleSystem> boss2PS;         ///< boss 2's warning effect
    bool aimAllways = false;             ///< the gun follows the player even through walls
    bool isBoss3Max = false;             ///< the last form of boss 3
    Vec2 Boss3movement;                  ///< the last form's step per physics step
    int boss4Cont = 0;                   ///< the spear boss's vanish counter
    Ref<GameObject> rocketVorn;          ///< boss 5 template
    Ref<GameObject> rocket6;             ///< boss 6 template
    Ref<GameObject> spawnHealer;         ///< boss 5 template
    int BOSS5LAG = 14;                   ///< boss 5's pause factor
    float boss5AtackSpeed = 3.6f;        ///< boss 5's attack pause, seconds
    bool isBoss6 = false;                ///< boss 6
    int boss2ParcheSonido = 0;           ///< shots fired, to thin out boss 2's shot sounds
    int spearSoundCont = 0;              ///< spears and rockets thrown, to thin out their sounds
    bool isBoss8 = false;                ///< boss 8
    Ref<GameObject> spike1;              ///< boss 8 emitter
    Ref<GameObject> spike2;              ///< boss 8 emitter
    Ref<GameObject> spike3;              ///< boss 8 emitter
    Ref<GameObject> iluminatiShotgun;    ///< boss 8's gun turret template
    bool boss8Dash = true;               ///< boss 8's drift flag

    /// Start-up: the kinds gathered and begun, sound player, camera, shape level, body, player, battle
    /// zone, the kinds armed, the base's GetStarted, the aim line's and pivot's parts, the kinds' starts.
    void Start() override;
    /// Holds the gun, turns when stuck, walks or chases, aims and fires on the counter.
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    /// Turns the gun toward `objetive` when the sight is clear (or aimAllways); no-op without a target.
    void AutoAim(GameObject* objetive);
    /// Sets the rotation of the aim line's and the pivot's bodies, degrees (not for standing targets).
    void Rotate(float rotation);
    /// The melee chase: turns toward the player like a homing missile and moves along its facing.
    void WalkMelee();
    /// Sets canFlip (sent true every frame by the melee blade).
    void SetCanFlip(bool value);
    /// Hides (true) or shows (false) the fighter: hat, marker, weapon sprite, own sprite and collider.
    void BecomeInvisible(bool value);
    /// Sets the shape level (sent by a spawn point before the start-up).
    void SetSpriteShape(int a);
    /// Raises the shape level by one and applies it again.
    void UpgradeShape();
    /// Applies the shape level: sprite, damage and health x level, marker x 1.6 from level 3.
    void SelectShape();
    /// Holds the gun on its pivot and keeps it drawn upright.
    void KeepPistol();
    /// The line-of-sight test: a 300-unit ray; the nearest "Wall" or "Player" hit decides wallDetected.
    void DetectWall(Vec2 direction);

    /// The pivot's rotation, degrees (its body's, or its transform's without a body).
    float PivotRotation() const;

    /// The kinds that applied to this enemy at its start-up.
    const std::vector<FighterKind*>& kinds() const { return kinds_; }
    /// The parts of the frame update its kinds left on.
    const FighterTraits& traits() const { return traits_; }

    static void Describe(ClassInfo<ShooterBullet>& c);
    static void DescribeGun(ClassInfo<ShooterBullet>& c);
    static void DescribeMelee(ClassInfo<ShooterBullet>& c);
    static void DescribeBosses(ClassInfo<ShooterBullet>& c);

private:
    void Shoot();
    void Walk();
    void TurnWhenStuck();
    void AimAndFire();
    void Fire();
    void ShowAimLine(const std::string& sprite, int stage);
    void ConfigureShot(GameObject* copy);
    float RollSpread();

    template <size_t I>
    Routine NamedRoutine();
    template <size_t I>
    void NamedMessage();
    template <size_t... I>
    static void DescribeParts(ClassInfo<ShooterBullet>& c, std::index_sequence<I...>);
    template <size_t... I>
    static void DescribeMessages(ClassInfo<ShooterBullet>& c, std::index_sequence<I...>);

    std::vector<FighterKind*> kinds_;
    FighterTraits traits_;
};
