#pragma once
#include <array>
#include <string>
#include <utility>

#include "arena/Healable.h"
#include "platform/core/Component.h"

class Rigidbody2D;
class SpriteRenderer;

/// The Enemy routine names data and other objects start by name; the bodies come from the engine's
/// FighterKinds (the bosses' death sequences and the third boss's shield, registered by bosses/).
inline constexpr std::array<const char*, 5> kEnemyRoutineNames{
    "BossDeath", "Boss3Death", "BossShake", "BossExplosions", "SmallParry",
};

/// The base of every enemy that takes hits through the common contract: health, floating damage
/// numbers, the hit flash, the target marker, and the death with its kill count (on the arena's
/// KillCounter), effects and drops. `Chaser`, `MeleeScript` and the armed enemies derive from it; the
/// simple enemies with a small health of their own derive from SimpleEnemy instead. What a fighter kind
/// or a boss adds runs in the engine's FighterKinds, called at fixed points; this class branches on none
/// of its kind flags.
class Enemy : public Component, public Healable {
    SF_COMPONENT(Enemy, Component)
public:
    float health = 0;                 ///< current health; no clamp either way
    float healthMax = 0;              ///< full health (copied from health by a plain Enemy's start)
    bool configAccomodate = false;    ///< enables the upright correction
    Ref<GameObject> player;           ///< the player, found at start
    Ref<GameObject> playerTransform;  ///< the player's position source, found at start
    Ref<Rigidbody2D> rb;              ///< own body, found at start
    Color color;                      ///< sprite colour at start, restored after each hit flash
    Ref<GameObject> explosion;        ///< death effect template; its copy goes after 1 s
    Ref<GameObject> audioManager;     ///< the sound-effect player, found at start
    Ref<SpriteRenderer> sr;           ///< own sprite, found at start
    Ref<GameObject> target;           ///< the target-marker object drawn over the enemy
    Ref<SpriteRenderer> targetSR;     ///< the marker's sprite, found at start
    bool accomodateFlag = false;      ///< set by every contact
    int accomodateCont = 0;           ///< frames since the last contact
    Ref<GameObject> floatingText;     ///< floating damage number template
    Ref<GameObject> vornPrefab;       ///< health orb dropped while the player steals life
    Ref<GameObject> coinPrefab;       ///< coin template
    Ref<GameObject> pixelExplosion;   ///< second death effect template; its copy goes after 7 s

protected:
    bool dropFlag = false;  // coins were dropped once through DropCoins

public:
    bool isWalker = false;       ///< movement decisions enabled
    bool isWalkerFar = false;    ///< may walk away from the player
    bool isWalkerClose = false;  ///< may walk toward the player
    float moveSpeed = 4;         ///< walking speed factor
    bool canBounce = false;      ///< set and cleared by the walks

protected:
    Vec2 currentWalkDirection;  // direction of the current random walk

public:
    int bounceTimer = 0;  ///< walk steps taken

protected:
    bool killCounterFlag = false;  // the death has started; later deaths are ignored

public:
    bool OnlyDash = false;        ///< the enemy only dashes
    float dashSpeed = 6300;       ///< dash force bound (x7 at a plain Enemy's start when OnlyDash)
    bool isBoss = false;          ///< dies through the boss death routine and drops boss coins
    Ref<GameObject> BossSmall;    ///< small explosion of the boss death
    Ref<GameObject> BossBig;      ///< big final explosion of the boss death
    bool isBoss3 = false;         ///< the third boss
    Ref<GameObject> boss3Splash;  ///< splash of the third boss's transformation
    Ref<GameObject> BOSS3MAX;     ///< the enraged third boss that replaces this one
    Ref<GameObject> parrySmall;   ///< the third boss's small parry shield
    bool isTheBoss3Max = false;   ///< this is the enraged third boss
    bool isHealer = false;        ///< drops the boss-healing orb at death
    Ref<GameObject> enemyVorn;    ///< the orb that flies to the fifth boss and heals it
    bool isBoss5 = false;         ///< the fifth boss: rage at half health

protected:
    bool boss5Flag = false;  // the fifth boss's rage has happened

public:
    bool isBoss7 = false;              ///< the seventh boss's parts pass hits on to the container
    bool YANOQUIEROPROGRAMAR = false;  ///< boss coins worth 25; the death fills the kill counter
    bool Boss8final = false;           ///< the eighth boss's final form

    /// A plain enemy's start: dash bound for OnlyDash, GetStarted, healthMax = health.
    void Start() override;
    /// Resets the upright-correction counter on every contact.
    void OnCollisionEnter2D(const Collision2D& collision) override;

    /// Finds the body, sound player, player, sprite, colour and marker sprite.
    void GetStarted();
    /// A plain hit: floating number, health loss, flash.
    void GetDamage(float damage);
    /// A critical hit: as GetDamage with the number in red followed by "!".
    void GetCritic(float damage);
    /// The death: counted once, drops `coins` coins (bosses hand over to their death routine).
    void Die(int coins);
    /// Drops k coins around the enemy (the kind that owns its death may change each coin). No guard.
    void DropCoins(int k);
    /// False when the running level has been won before; the boss then drops 1 coin instead of 100.
    bool BigDrop();
    /// A healer orb's healing: health up by `amount`, not past healthMax (a health above it stays).
    void HealUpToFull(float amount) override;
    /// Shows the target marker for 0.02 s more.
    void Targeted();
    /// Hides the target marker.
    void TargetOff();

    /// The upright correction: after 20 calls without contact, turns the body back to rotation 0.
    void Accomodate();
    /// The walking decision: walk toward or away from the player, to a free place, stay, or dash.
    void WalkFunction();
    /// True when a ray to the player meets the player before any wall.
    bool DetectCleanWay();
    /// Starts "WalkCoroutine": away from the player when `inverse`, toward it otherwise.
    void WalkToPlayer(bool inverse);
    /// Starts "WalkRandomCoroutine" along a direction free of walls for 4 units (up to 100 tries).
    void WalkToRandomPlace();

    /// 50 to 99 one-frame steps toward (or away from) the player.
    Routine WalkCoroutine(bool inverse);
    /// 50 to 99 one-frame steps along `direction`, spinning on some walks.
    Routine WalkRandomCoroutine(Vec2 direction);
    /// 1 to 7 random pushes (2 for OnlyDash), one second apart.
    Routine DashCoroutine();
    /// The direction from the body to the player by the angle method, or (0, 0) without a player.
    Vec2 DirectionToPlayer() const;
    /// The body's position, or the object's without a body.
    Vec2 BodyPosition() const;
    /// The player object: the one found at start, else the scene's "Player".
    GameObject* PlayerObject() const;
    /// Copies a template at a position and rotation; null when the template is unset.
    GameObject* Spawn(const Ref<GameObject>& tpl, Vec3 position, float rotationZ = 0);

    /// Whether DropCoins has run.
    bool coinsDropped() const { return dropFlag; }
    /// Whether the death has started.
    bool dying() const { return killCounterFlag; }
    /// Whether the fifth boss's rage has happened.
    bool enraged() const { return boss5Flag; }
    /// Marks the fifth boss's rage as happened.
    void SetEnraged() { boss5Flag = true; }

    /// The floating number's text for a damage: up to seven significant digits, no trailing zeros.
    static std::string DamageText(float damage);

    static void Describe(ClassInfo<Enemy>& c);

private:
    int WalkSteps(bool& doubled);
    void Hit(float damage, bool critical);
    void ShowFloatingNumber(float damage, bool critical);
    template <size_t I>
    Routine NamedRoutine();
    template <size_t... I>
    static void DescribeRoutines(ClassInfo<Enemy>& c, std::index_sequence<I...>);
    void RedColor();
    void ReturnColor();
};
