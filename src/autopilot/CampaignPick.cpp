/*
 * Walks the levels in ascending order, returning at the first playable one without a stored win
 * and keeping the last playable as fallback.
 */
#include "autopilot/CampaignPick.h"

#include "platform/core/SettingsStore.h"
#include "progress/GameKeys.h"

namespace campaign {

int PickLevel(const SettingsStore& store, const std::function<bool(int level)>& playable) {
    int highest = 0;
    for (int n = 1; n <= GameKeys::kLevelCount; ++n) {
        if (!playable(n)) continue;
        if (store.GetInt(GameKeys::Kill(n)) == 0) return n;
        highest = n;
    }
    return highest;
}

}  // namespace campaign
