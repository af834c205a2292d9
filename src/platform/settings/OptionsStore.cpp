/*
 * Serves range-checked integer options from a SettingsStore it owns. Get checks what the store
 * holds and Set clamps before storing, so both stay within an option's range as long as its
 * fallback does. Install must come before Of, which aborts otherwise.
 */
#include "platform/settings/OptionsStore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Engine.h"

OptionsStore& OptionsStore::Install(Engine& engine, std::unique_ptr<SettingsStore> store) {
    if (OptionsStore* old = engine.service<OptionsStore>()) {
        // The installed object stays, so references from Of remain valid; those from store() do
        // not, as the previous store is destroyed here.
        old->store_ = std::move(store);
        return *old;
    }
    return *engine.AddSystem(std::make_unique<OptionsStore>(std::move(store)));
}

OptionsStore& OptionsStore::Of(const Engine& engine) {
    if (OptionsStore* options = engine.service<OptionsStore>()) return *options;
    // A set-up fault, not a player's: every run and test world installs the options before anything reads
    // them.
    std::fprintf(stderr, "squarefall: no options store: install one at set-up (OptionsStore::Install)\n");
    std::abort();
}

// With range 0 to 10 and fallback 7, a stored 12 reads as 7, not 10.
int32_t OptionsStore::Get(const OptionKey& option) const {
    if (!store_->HasKey(option.key)) return option.fallback;
    const int32_t v = store_->GetInt(option.key);
    return v < option.min || v > option.max ? option.fallback : v;
}

void OptionsStore::Set(const OptionKey& option, int32_t value) {
    store_->SetInt(option.key, std::clamp(value, option.min, option.max));
}

void OptionsStore::EndFrame(Engine&) {
    store_->FrameEnded();
}
