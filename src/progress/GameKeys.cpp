/*
 * Builds the numbered keys of the settings store, maps level numbers to scene names and back, and
 * writes the starting progress. Both level lookups read one table, so they stay inverse to each
 * other.
 */
#include "progress/GameKeys.h"

#include <algorithm>
#include <array>

#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"

namespace GameKeys {

std::string Weapon(int n) {
    return "weapon" + std::to_string(n);
}
std::string Hat(int n) {
    return "hat" + std::to_string(n);
}
std::string Kill(int n) {
    return "Kill" + std::to_string(n);
}

namespace {
// Level 4 and level 5 swapped their scene names during development; the names stay as shipped.
constexpr std::array<std::string_view, kLevelCount> kLevelScenes = {
    "LVL1", "LVL2", "LVL3", "LVL5, que en realidad es el 4 xd", "LVL4", "LVL6", "LVL7", "LVL8"};
}  // namespace

int StoredMaxHealth(const SettingsStore& store) {
    const int stored = store.GetInt(kMaxHealth);
    // The stored value is left as it is and only the result is limited: a stored 9 gives 6, and a
    // stored 1 gives 3.
    const int held = std::clamp(stored, kMinMaxHealth, kMaxMaxHealth);
    if (held != stored) {
        WarnOnce("MaxHealth " + std::to_string(stored), "the stored MaxHealth " + std::to_string(stored) +
                                                            " is outside 3..6; using " +
                                                            std::to_string(held));
    }
    return held;
}

std::string_view LevelSceneName(int level) {
    // Levels count from 1. The test comes before the cast, since level 0 would otherwise turn into
    // a huge index.
    if (level < 1 || level > static_cast<int>(kLevelScenes.size())) return {};
    return kLevelScenes[static_cast<size_t>(level - 1)];
}

int LevelOfScene(std::string_view sceneName) {
    for (size_t i = 0; i < kLevelScenes.size(); ++i) {
        // The match is exact and follows the swapped names: "LVL4" gives 5. A scene that is no
        // level gives 0.
        if (kLevelScenes[i] == sceneName) return static_cast<int>(i) + 1;
    }
    return 0;
}

}  // namespace GameKeys

void RunFirstRunInitialisation(SettingsStore& store) {
    using namespace GameKeys;
    // Nothing is checked before writing, so a call on a store with progress resets these keys. The
    // caller must decide when it is due.
    store.SetInt(kFirstHardcode, 1);
    store.SetInt(kMaxHealth, 3);
    store.SetInt(kPlayerMoney, 0);
    store.SetInt(kPlayerWeapon, 0);
    store.SetInt(kPlayerColor, 1);
    store.SetInt(kPlayerHat, 0);
    store.SetInt(kMusic, 1);
    store.SetInt(kSound, 1);
    store.SetInt(Weapon(-1), 1);
    // Weapon 0 and hat 0 are set to 1 to match the selected indices of 0 written above.
    store.SetInt(Weapon(0), 1);
    for (int n = 1; n <= 7; ++n) store.SetInt(Weapon(n), 0);
    store.SetInt(kContadorBeta, 0);
    store.SetInt(Hat(0), 1);
    for (int n = 1; n <= 14; ++n) store.SetInt(Hat(n), 0);
    for (int n = 0; n <= 8; ++n) store.SetInt(Kill(n), 0);
}
