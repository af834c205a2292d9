#pragma once
#include <string_view>
#include <vector>

#include "platform/settings/OptionsStore.h"

/// The player's options kept in the options file (never in the progress): every option the game reads.
namespace GameOptions {
inline constexpr OptionKey kMusicVolume{"musicVolume", 80, 0, 100};       ///< music loudness, percent
inline constexpr OptionKey kEffectsVolume{"effectsVolume", 100, 0, 100};  ///< sound effect loudness, percent
inline constexpr OptionKey kScreenShake{"screenShake", 100, 0, 100};  ///< shake strength, percent (0: off)
inline constexpr OptionKey kAberration{"aberration", 1, 0, 1};        ///< chromatic aberration 1 on, 0 off
inline constexpr OptionKey kFlashes{"flashes", 1, 0, 1};              ///< bright flashes 1 on, 0 off
inline constexpr OptionKey kSafePalette{"safePalette", 0, 0, 1};      ///< colour-blind-safe shots and pickups
inline constexpr OptionKey kFullscreen{"WindowFullscreen", 0, 0, 1};  ///< the window fills the screen
inline constexpr OptionKey kNoFocusPause{"NoFocusPause", 0, 0, 1};    ///< 1: losing focus does not pause
inline constexpr OptionKey kRumble{"rumble", 1, 0, 1};  ///< controllers rumble on hits 1 on, 0 off

/// Steps of the screen shake choice, percent.
inline constexpr int kShakeStep = 25;
/// Steps of the volume choices, percent.
inline constexpr int kVolumeStep = 10;

/// Every option above.
const std::vector<OptionKey>& All();
/// The option stored under `key`, or null.
const OptionKey* Find(std::string_view key);
}  // namespace GameOptions
