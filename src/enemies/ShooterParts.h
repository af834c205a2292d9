#pragma once
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Routine.h"

class ShooterBullet;
class GameObject;
class Collider2D;
struct Collision2D;

// How a fighter or a boss lives in its own file without editing ShooterBullet or Enemy.
//
// ShooterBullet is the one component that scene data names for every armed enemy; the kinds
// (axe fighter, spear fighter, each boss) are switched on by its flags. Each kind adds three
// things, all through the table below, which the folders' Register.cpp files fill one line each:
//
// 1. Timed routines. Every routine name in kShooterRoutineNames is a routine of ShooterBullet,
//    startable and stoppable by that name (StartRoutine("Boss5Coroutine")), as data and other
//    objects expect. Its body is a free function registered under the name:
//        Routine Boss5Coroutine(ShooterBullet& self) { ...; co_await Wait(1); ... }
//        parts.AddRoutine("Boss5Coroutine", &Boss5Coroutine);            // in bosses/Register.cpp
//    The routine runs on the ShooterBullet component: it ends with its object, StopRoutine by
//    name stops it, and `self.StartRoutine("RandomRockets")` starts a sibling routine by name.
//    Start-up starts the boss routines by flag (isBoss5 -> "Boss5Coroutine", isBoss6,
//    isBoss7 -> "BOSS7Coroutine", isBoss8 -> "BOSS8Coroutine", isBoss3Max -> "boss3MAXCorroutine",
//    isAxe -> "AxeDash", isSpear -> "SpearCoroutine" or, with isBoss, "SpearBOSSCoroutine").
//    A name without a body warns once when started and does nothing.
//
// 2. Named messages. Every name in kShooterMessageNames is a message ShooterBullet answers
//    ("StopBoss3", "ActiveBOSS5", ...); the body is `void StopBoss3(ShooterBullet& self)`,
//    registered with parts.AddMessage("StopBoss3", &StopBoss3). Messages without a body do nothing.
//    (Shape levels, "SetSpriteShape" and "UpgradeShape" are ShooterBullet's own: every armed enemy
//    has them. "SetCanFlip" is ShooterBullet's own too.)
//
// 3. Steps inside ShooterBullet's own callbacks, as a ShooterKind: a predicate on the enemy's
//    flags says which enemies the kind applies to, and each hook (all optional) runs at its point:
//        ShooterKind boss2;
//        boss2.name = "Boss2";
//        boss2.has = [](const ShooterBullet& s) { return s.isBoss2; };
//        boss2.burstEnd = &Boss2BurstEnd;    // switches the long-burst phase
//        parts.AddKind(boss2);
//    The kinds of an enemy are gathered once, at its start-up, after its flags are final.
//
// Deaths are not a kind's business: a boss with isBoss, isBoss3 or a BOSS3MAX template dies through
// Enemy's own routines "BossDeath" or "Boss3Death" (with "BossShake", "BossExplosions"; the third
// boss's shield runs "SmallParry"), started by Enemy::Die. A boss routine that must stop when its
// boss dies checks `self.health > 0` or `self.dying()`; the frame update stops "SpearBOSSCoroutine",
// "Boss6Coroutine" and "RandomRockets" by name once health is no longer above 0.
// Routines started at start-up run their first step at once, before the start-up has found the
// body, the player and the battle zone: wait a frame before using `self.rb` or `self.player`.
//
// Adding a routine or message name that data needs means adding it to the name lists below;
// nothing else in ShooterBullet changes. bosses/ depends on enemies/, never the reverse.

/// The routine names ShooterBullet answers to; bodies come from ShooterParts.
inline constexpr std::array<const char*, 11> kShooterRoutineNames{
    "AxeDash",        "SpearCoroutine", "SpearBOSSCoroutine", "boss3MAXCorroutine",
    "Boss5Coroutine", "SpawnEnemies",   "Boss6Coroutine",     "RandomRockets",
    "BOSS7Coroutine", "BOSS8Coroutine", "BOSS8DASH",
};

/// The boss-only named messages ShooterBullet answers to; bodies come from ShooterParts.
inline constexpr std::array<const char*, 5> kShooterMessageNames{
    "StopBoss3", "ActiveBOSS5", "AngryBoss5", "CancelarCuetes", "CancelarFinal",
};

/// One shot as ShooterBullet's Shoot made it: the copy of `bulletPrefab`, already turned by the
/// spread and configured by `ammoType`, before its own start-up runs.
struct ShooterShot {
    GameObject* copy = nullptr;  ///< the projectile or shell copy
    float spread = 0;            ///< degrees the copy was turned off the gun's line
};

/// The steps one kind of armed enemy adds inside ShooterBullet's callbacks. Every hook is optional.
struct ShooterKind {
    std::string name;                                                 ///< for diagnostics and replacing
    bool (*has)(const ShooterBullet&) = nullptr;                      ///< which enemies are of this kind
    void (*start)(ShooterBullet&) = nullptr;                          ///< end of the start-up
    void (*aimStage)(ShooterBullet&, int stage) = nullptr;            ///< aim line stage 1..5 just shown
    void (*shot)(ShooterBullet&, ShooterShot& shot) = nullptr;        ///< a shot was just made
    void (*burstEnd)(ShooterBullet&) = nullptr;                       ///< a burst ended (boss2Cont counted)
    void (*trigger)(ShooterBullet&, Collider2D& other) = nullptr;     ///< a collider entered its trigger
    void (*collision)(ShooterBullet&, const Collision2D&) = nullptr;  ///< a solid contact began
};

/// The table of routine and message bodies and kinds that ShooterBullet forwards to.
class ShooterParts {
public:
    using RoutineFn = Routine (*)(ShooterBullet&);
    using MessageFn = void (*)(ShooterBullet&);

    /// The one table of the program, filled by the folders' registration functions.
    static ShooterParts& Get();

    /// Sets the body of a routine name of kShooterRoutineNames (a later call replaces it).
    void AddRoutine(std::string_view name, RoutineFn fn);
    /// Sets the body of a message name of kShooterMessageNames (a later call replaces it).
    void AddMessage(std::string_view name, MessageFn fn);
    /// Adds a kind, or replaces the kind of the same name.
    void AddKind(const ShooterKind& kind);
    /// Removes the kind of that name (tests use it).
    void RemoveKind(std::string_view name);

    /// The body of a routine, or null.
    RoutineFn FindRoutine(std::string_view name) const;
    /// The body of a message, or null.
    MessageFn FindMessage(std::string_view name) const;
    /// Copies of the kinds that apply to an enemy, in the order they were added.
    std::vector<ShooterKind> KindsOf(const ShooterBullet& enemy) const;

private:
    std::unordered_map<std::string, RoutineFn> routines_;
    std::unordered_map<std::string, MessageFn> messages_;
    std::vector<ShooterKind> kinds_;
};
