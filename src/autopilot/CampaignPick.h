#pragma once
#include <functional>

class SettingsStore;

/// Which level the autopilot starts from the level select, so one long run plays the campaign in order.
namespace campaign {
/// The first level (1..8) not yet won ("Kill<n>" reads 0) that `playable` accepts; when every playable
/// level is won, the highest playable one; 0 when none is playable.
int PickLevel(const SettingsStore& store, const std::function<bool(int level)>& playable);
}  // namespace campaign
