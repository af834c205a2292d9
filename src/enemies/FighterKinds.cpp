/*
 * Keeps the fighter kinds in an ordered list, and the routine and message bodies in maps by name.
 * Registration fills them; the kinds that apply to an enemy are then picked by asking each one.
 * List order matters: KindsOf reports in it and DeathKindOf takes the first match. Kinds taken out
 * of the list move to replaced_ and live as long as the table, so pointers handed out earlier stay
 * valid.
 */
#include "enemies/FighterKinds.h"

#include <algorithm>

#include "enemies/DianaFighter.h"
#include "enemies/MeleeFighter.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace {
// A name that was never added and one set to null both come back as null.
template <class Map>
typename Map::mapped_type Lookup(const Map& map, std::string_view name) {
    auto it = map.find(std::string(name));
    return it == map.end() ? nullptr : it->second;
}
}  // namespace

FighterKinds::FighterKinds() {
    Add(std::make_unique<MeleeFighter>());
    Add(std::make_unique<DianaFighter>());
}

FighterKinds& FighterKinds::Of(ComponentRegistry& registry) {
    return registry.Table<FighterKinds>();
}

FighterKinds& FighterKinds::Of(Engine& engine) {
    return Of(engine.registry());
}

FighterKind& FighterKinds::Add(std::unique_ptr<FighterKind> kind) {
    auto same =
        std::find_if(kinds_.begin(), kinds_.end(), [&](const auto& k) { return k->name() == kind->name(); });
    if (same == kinds_.end()) return *kinds_.emplace_back(std::move(kind));
    // The old kind must be moved out first, since assigning over it would destroy it. The new one
    // takes its slot, so the order holds.
    replaced_.push_back(std::move(*same));
    *same = std::move(kind);
    return **same;
}

void FighterKinds::Remove(std::string_view name) {
    auto it = std::find_if(kinds_.begin(), kinds_.end(), [&](const auto& k) { return k->name() == name; });
    if (it == kinds_.end()) return;
    // Kept for enemies that still hold its pointer; adding the name again puts the new kind at the
    // end.
    replaced_.push_back(std::move(*it));
    kinds_.erase(it);
}

void FighterKinds::AddRoutine(std::string_view name, RoutineFn fn) {
    routines_[std::string(name)] = fn;
}

void FighterKinds::AddMessage(std::string_view name, MessageFn fn) {
    messages_[std::string(name)] = fn;
}

void FighterKinds::AddEnemyRoutine(std::string_view name, EnemyRoutineFn fn) {
    enemyRoutines_[std::string(name)] = fn;
}

FighterKinds::RoutineFn FighterKinds::FindRoutine(std::string_view name) const {
    return Lookup(routines_, name);
}

FighterKinds::MessageFn FighterKinds::FindMessage(std::string_view name) const {
    return Lookup(messages_, name);
}

FighterKinds::EnemyRoutineFn FighterKinds::FindEnemyRoutine(std::string_view name) const {
    return Lookup(enemyRoutines_, name);
}

FighterKind* FighterKinds::Find(std::string_view name) const {
    for (const auto& k : kinds_) {
        if (k->name() == name) return k.get();
    }
    return nullptr;
}

FighterKind* FighterKinds::DeathKindOf(const Enemy& enemy) const {
    for (const auto& k : kinds_) {
        if (k->Has(enemy) && k->TakesOverDeath(enemy)) return k.get();
    }
    return nullptr;
}

std::vector<FighterKind*> FighterKinds::KindsOf(const Enemy& enemy) const {
    std::vector<FighterKind*> out;
    for (const auto& k : kinds_) {
        if (k->Has(enemy)) out.push_back(k.get());
    }
    return out;
}
