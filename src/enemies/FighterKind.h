#pragma once
#include <string_view>

class Collider2D;
class Enemy;
class GameObject;
class ShooterBullet;
struct Collision2D;

/// One shot as ShooterBullet's Shoot made it: the copy of `bulletPrefab`, already turned by the
/// spread and configured by `ammoType`, before its own start-up runs.
struct ShooterShot {
    GameObject* copy = nullptr;  ///< the projectile or shell copy
    float spread = 0;            ///< degrees the copy was turned off the gun's line
};

/// What an armed enemy does in its frame update; a kind turns parts off at start-up.
struct FighterTraits {
    bool turnsGun = true;    ///< the gun turns toward the player every frame
    bool chases = true;      ///< one that does not walk about chases the player every frame
    bool countsAim = true;   ///< the aim-and-fire counter runs
    bool flipsGun = true;    ///< the gun pivot flips to the side it points to
    bool walksAbout = true;  ///< walks about as a gunman does (walks, dashes, upright correction)
    bool firesGun = true;    ///< aims with the aim line and fires
    bool holdsGun = true;    ///< the gun is held at the pivot and may be turned
};

/// One kind of fighter or boss: the steps it adds inside Enemy's and ShooterBullet's callbacks.
///
/// Enemy and ShooterBullet are the classes scene data names; they hold every flag and field and call
/// the kinds an enemy is of at fixed points. A kind says which enemies it applies to (Has, from their
/// flags) and overrides the hooks it needs; every hook does nothing by default. Kinds are kept per engine
/// in FighterKinds: the melee fighters and standing targets from the table's start, the axe and spear
/// fighters by enemies/Register.cpp, each boss by bosses/Register.cpp.
///
/// The hooks of armed enemies (ShooterBullet) run for the kinds gathered at the enemy's start-up; the
/// hooks every enemy has (Ready, Hit, TakesOverDeath, Death) ask Has at the moment they run.
class FighterKind {
public:
    virtual ~FighterKind() = default;

    /// The kind's name, for diagnostics and for replacing it.
    virtual std::string_view name() const = 0;
    /// Whether the enemy is of this kind, judged from its flags.
    virtual bool Has(const Enemy& enemy) const = 0;

    /// The start-up of an armed enemy begins: before the shape level and the look-ups (a routine that
    /// raises a health bar from the unshaped health starts here).
    virtual void Begin(ShooterBullet&) {}
    /// The start-up has found the body, the player and the battle zone (fighters' routines start here).
    virtual void Arm(ShooterBullet&) {}
    /// The start-up has ended.
    virtual void Start(ShooterBullet&) {}
    /// The parts of the frame update this kind turns off (asked once, at the end of the start-up).
    virtual void Shape(const ShooterBullet&, FighterTraits&) const {}

    /// Aim line stage 1..5 was just shown.
    virtual void AimStage(ShooterBullet&, int /*stage*/) {}
    /// A shot was just made.
    virtual void Shot(ShooterBullet&, ShooterShot&) {}
    /// A burst ended (boss2Cont already counted it).
    virtual void BurstEnd(ShooterBullet&) {}
    /// A collider entered the enemy's trigger.
    virtual void Trigger(ShooterBullet&, Collider2D&) {}
    /// A solid contact began (after the base's upright-correction reset).
    virtual void Contact(ShooterBullet&, const Collision2D&) {}
    /// A frame update found the health gone (0 or below); the update does nothing else.
    virtual void HealthGone(ShooterBullet&) {}

    /// Any enemy found its body, player and sprite (Enemy::GetStarted).
    virtual void Ready(Enemy&) {}
    /// A hit took `damage` off the health (after the flash, on the fatal hit too).
    virtual void Hit(Enemy&, float /*damage*/) {}
    /// Whether this kind runs the enemy's death instead of the plain one (asked once the kill counted).
    virtual bool TakesOverDeath(const Enemy&) const { return false; }
    /// The death this kind took over: runs instead of the plain death.
    virtual void Death(Enemy&) {}
    /// The plain death (no kind took it over) is under way: drops of its own, before the coins.
    virtual void PlainDeath(Enemy&) {}
    /// A coin was just dropped by an enemy whose death this kind takes over (asked of that kind alone).
    virtual void CoinDropped(Enemy&, GameObject& /*coin*/) {}

protected:
    /// The armed enemy behind `enemy`, or null when it is not one (for Has of armed kinds).
    static const ShooterBullet* Armed(const Enemy& enemy);
};
