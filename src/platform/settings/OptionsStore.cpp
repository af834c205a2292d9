/*
 * Keeps player options as integers in a replaceable store, reached through one engine service.
 * Reads check the range and fall back, writes clamp, and each frame's end is passed on to the
 * store.
 */
#include "platform/settings/OptionsStore.h"

#include <algorithm>

#include "platform/core/Engine.h"

OptionsStore& OptionsStore::Install(Engine& engine, std::unique_ptr<SettingsStore> store) {
    if (OptionsStore* old = engine.service<OptionsStore>()) {
        // Swapping only the inner store keeps references to the service valid; references taken
        // earlier through store() are not.
        old->store_ = std::move(store);
        return *old;
    }
    OptionsStore* options = engine.AddSystem(std::make_unique<OptionsStore>(std::move(store)));
    engine.SetService(options);
    return *options;
}

OptionsStore& OptionsStore::Of(Engine& engine) {
    if (OptionsStore* options = engine.service<OptionsStore>()) return *options;
    return Install(engine, std::make_unique<SettingsStore>());
}

int32_t OptionsStore::Get(const OptionKey& option) const {
    // A missing key reads as 0 from GetInt, which could pass for a real choice.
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
