#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

/// The stored settings held in memory: 32-bit signed integers under case-sensitive string keys.
/// Tests use it as is; FileSettingsStore adds the file on disk.
class SettingsStore {
public:
    /// All values, sorted by key.
    using Values = std::map<std::string, int32_t, std::less<>>;

    SettingsStore() = default;
    virtual ~SettingsStore() = default;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// The value stored under `key`; 0 for a key never written.
    int32_t GetInt(std::string_view key) const;
    /// Stores `value` under `key`; the store becomes dirty only if this adds the key or changes its value.
    void SetInt(std::string_view key, int32_t value);
    /// True when `key` has been written (or loaded) at least once.
    bool HasKey(std::string_view key) const;
    /// Every stored value, sorted by key.
    const Values& values() const { return values_; }
    /// True when a value changed since the last successful Flush.
    bool dirty() const { return dirty_; }
    /// Makes the values persistent; the memory store has nowhere to write, so it only clears dirty.
    virtual bool Flush();
    /// Called by the engine at the end of every frame: saves when dirty (a store on disk may wait after
    /// failures).
    virtual void FrameEnded();
    /// Adds `delta` to the value under `key`, stopping at the 32-bit limits instead of wrapping around.
    void AddInt(std::string_view key, int64_t delta);

protected:
    /// Replaces every value at once (after loading) and sets the dirty flag to `dirty`.
    void ReplaceAll(Values values, bool dirty);
    /// Marks the values as not saved (a save of them failed after the store was made clean).
    void MarkDirty() { dirty_ = true; }

private:
    Values values_;
    bool dirty_ = false;
};
