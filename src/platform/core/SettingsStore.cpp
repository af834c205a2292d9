/*
 * Keeps integer settings in memory and tracks in a dirty flag whether they need saving. Writes
 * funnel through SetInt, which raises the flag only on a real change, and FrameEnded turns a
 * raised flag into a Flush.
 */
#include "platform/core/SettingsStore.h"

#include <limits>
#include <utility>

int32_t SettingsStore::GetInt(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void SettingsStore::SetInt(std::string_view key, int32_t value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
        dirty_ = true;
    } else if (it->second != value) {
        it->second = value;
        dirty_ = true;
    }
}

void SettingsStore::AddInt(std::string_view key, int64_t delta) {
    constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
    constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
    // Widened to 64 bits so the limit differences below cannot overflow. With 2147483640 stored
    // and a delta of 100, only 7 fits, so the result stops at 2147483647.
    const int64_t value = GetInt(key);
    // Compared before adding, so no sum of two 64-bit values can overflow either.
    int64_t sum = delta > kHigh - value ? kHigh : delta < kLow - value ? kLow : value + delta;
    SetInt(key, static_cast<int32_t>(sum));
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

bool SettingsStore::Flush() {
    dirty_ = false;
    return true;
}

void SettingsStore::FrameEnded() {
    if (dirty_) Flush();
}

void SettingsStore::ReplaceAll(Values values, bool dirty) {
    values_ = std::move(values);
    dirty_ = dirty;
}
