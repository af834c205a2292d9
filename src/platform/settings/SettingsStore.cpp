/*
 * Holds integers by key in memory, with a dirty flag that SetInt raises only when a key is new or
 * its value differs.
 */
#include "platform/settings/SettingsStore.h"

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

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// Nothing is written here, so clearing the flag is the whole job and it succeeds.
bool SettingsStore::Flush() {
    dirty_ = false;
    return true;
}

void SettingsStore::ReplaceAll(Values values, bool dirty) {
    values_ = std::move(values);
    dirty_ = dirty;
}
