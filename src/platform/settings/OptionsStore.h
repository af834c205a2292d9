#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/EngineSystem.h"
#include "platform/core/SettingsStore.h"

class Engine;

/// One player option: an integer under a key, kept within [min, max], `fallback` until the player sets it.
struct OptionKey {
    const char* key;   ///< the name in the options file
    int32_t fallback;  ///< the value before the player chose one (and for a value out of range)
    int32_t min;       ///< smallest allowed value
    int32_t max;       ///< largest allowed value
};

/// The player's choices (volumes, comfort, window, bindings), kept apart from the progress in their own
/// store: `options.json` beside `settings.json` in a window or headless run, memory in tests. Written
/// atomically at the end of a frame that changed it, like the progress; a damaged file is kept aside with
/// one warning and the defaults are used. An engine-wide service.
class OptionsStore : public EngineSystem {
public:
    /// Installs the options store, holding `store`, at set-up; an engine that has one already keeps it and
    /// it holds `store` from then on.
    static OptionsStore& Install(Engine& engine, std::unique_ptr<SettingsStore> store);
    /// The engine's options, installed at set-up (the platform's set-up installs an in-memory store when the
    /// run gave no file). Asking an engine that was never set up stops the program with a message.
    static OptionsStore& Of(const Engine& engine);

    explicit OptionsStore(std::unique_ptr<SettingsStore> store) : store_(std::move(store)) {}

    /// The value of an option: its fallback when never set or out of range.
    int32_t Get(const OptionKey& option) const;
    /// True when the option is on (a non-zero value).
    bool On(const OptionKey& option) const { return Get(option) != 0; }
    /// Sets an option, clamped into its range.
    void Set(const OptionKey& option, int32_t value);
    /// Forgets the player's value of an option, so its fallback applies again.
    void Reset(const OptionKey& option) { Set(option, option.fallback); }
    /// The raw store (key bindings keep their own keys in it).
    SettingsStore& store() { return *store_; }
    /// The raw store.
    const SettingsStore& store() const { return *store_; }

    /// Saves the changes of the frame.
    void EndFrame(Engine&) override;

private:
    std::unique_ptr<SettingsStore> store_;
};
