/*
 * Keeps routine bodies, message bodies and enemy kinds in one shared table, which registration
 * fills and enemies read by name or by a test of their flags.
 */
#include "enemies/ShooterParts.h"

#include <algorithm>

ShooterParts& ShooterParts::Get() {
    // Built on the first call, so registration need not wait for any other set-up.
    static ShooterParts table;
    return table;
}

void ShooterParts::AddRoutine(std::string_view name, RoutineFn fn) {
    routines_[std::string(name)] = fn;
}

void ShooterParts::AddMessage(std::string_view name, MessageFn fn) {
    messages_[std::string(name)] = fn;
}

void ShooterParts::AddKind(const ShooterKind& kind) {
    auto same =
        std::find_if(kinds_.begin(), kinds_.end(), [&](const ShooterKind& k) { return k.name == kind.name; });
    // Overwriting in place keeps the kind's position, and with it the order KindsOf returns.
    if (same != kinds_.end()) {
        *same = kind;
    } else {
        kinds_.push_back(kind);
    }
}

void ShooterParts::RemoveKind(std::string_view name) {
    std::erase_if(kinds_, [&](const ShooterKind& k) { return k.name == name; });
}

ShooterParts::RoutineFn ShooterParts::FindRoutine(std::string_view name) const {
    auto it = routines_.find(std::string(name));
    return it == routines_.end() ? nullptr : it->second;
}

ShooterParts::MessageFn ShooterParts::FindMessage(std::string_view name) const {
    auto it = messages_.find(std::string(name));
    return it == messages_.end() ? nullptr : it->second;
}

std::vector<ShooterKind> ShooterParts::KindsOf(const ShooterBullet& enemy) const {
    std::vector<ShooterKind> out;
    for (const ShooterKind& k : kinds_) {
        // A kind without a predicate applies to no enemy. The copies keep later table changes from
        // reaching an enemy that already holds its list.
        if (k.has && k.has(enemy)) out.push_back(k);
    }
    return out;
}
