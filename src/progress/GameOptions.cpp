/*
 * Collects the option constants into one list, built on first use, which Find searches by key
 * text; an option left out of that list cannot be found.
 */
#include "progress/GameOptions.h"

namespace GameOptions {

const std::vector<OptionKey>& All() {
    static const std::vector<OptionKey> all = {kMusicVolume, kEffectsVolume, kScreenShake,
                                               kAberration,  kFlashes,       kFullscreen,
                                               kSafePalette, kNoFocusPause,  kRumble};
    return all;
}

const OptionKey* Find(std::string_view key) {
    for (const OptionKey& o : All()) {
        if (key == o.key) return &o;
    }
    return nullptr;
}

}  // namespace GameOptions
