#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "enemies/FighterKind.h"
#include "platform/core/Routine.h"

class ComponentRegistry;
class Engine;

/// The fighter kinds of one engine, with the bodies of the named routines and messages that Enemy and
/// ShooterBullet answer to. The folders' registration files fill it, one line each:
///     FighterKinds& kinds = FighterKinds::Of(registry);
///     kinds.Add(std::make_unique<Boss2>());
///     kinds.AddRoutine("Boss5Coroutine", &Boss5Coroutine);
/// A routine or message name is one that data and other objects use (kShooterRoutineNames,
/// kShooterMessageNames, kEnemyRoutineNames); a kind that needs no name starts its routines with
/// `self.StartRoutine(Routine)` from its hooks.
class FighterKinds {
public:
    using RoutineFn = Routine (*)(ShooterBullet&);
    using MessageFn = void (*)(ShooterBullet&);
    using EnemyRoutineFn = Routine (*)(Enemy&);

    /// A table that already knows the kinds every armed enemy is judged by, whichever folders fill the
    /// rest: melee fighters (MeleeFighter) and standing targets (DianaFighter).
    FighterKinds();

    /// The table kept by this component registry.
    static FighterKinds& Of(ComponentRegistry& registry);
    /// The table of this engine.
    static FighterKinds& Of(Engine& engine);

    /// Adds a kind, or replaces the kind of the same name in its place; returns the kind kept.
    FighterKind& Add(std::unique_ptr<FighterKind> kind);
    /// Removes the kind of that name.
    void Remove(std::string_view name);
    /// Sets the body of a ShooterBullet routine name (a later call replaces it; null takes it away).
    void AddRoutine(std::string_view name, RoutineFn fn);
    /// Sets the body of a ShooterBullet message name (a later call replaces it).
    void AddMessage(std::string_view name, MessageFn fn);
    /// Sets the body of an Enemy routine name (a later call replaces it).
    void AddEnemyRoutine(std::string_view name, EnemyRoutineFn fn);

    /// The body of a ShooterBullet routine, or null.
    RoutineFn FindRoutine(std::string_view name) const;
    /// The body of a ShooterBullet message, or null.
    MessageFn FindMessage(std::string_view name) const;
    /// The body of an Enemy routine, or null.
    EnemyRoutineFn FindEnemyRoutine(std::string_view name) const;
    /// The kind of that name, or null.
    FighterKind* Find(std::string_view name) const;

    /// The kinds that apply to an enemy now, in the order they were added.
    std::vector<FighterKind*> KindsOf(const Enemy& enemy) const;
    /// The first kind that applies to an enemy now and takes over its death, or null.
    FighterKind* DeathKindOf(const Enemy& enemy) const;
    /// Every kind, in the order they were added.
    const std::vector<std::unique_ptr<FighterKind>>& all() const { return kinds_; }

private:
    std::vector<std::unique_ptr<FighterKind>> kinds_;
    // A replaced kind stays alive: enemies started before the replacement still point to it.
    std::vector<std::unique_ptr<FighterKind>> replaced_;
    std::unordered_map<std::string, RoutineFn> routines_;
    std::unordered_map<std::string, MessageFn> messages_;
    std::unordered_map<std::string, EnemyRoutineFn> enemyRoutines_;
};
