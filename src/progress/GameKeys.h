#pragma once
#include <string>
#include <string_view>

class SettingsStore;

/// The keys of the stored settings: every key the game reads or writes is named here and nowhere else.
namespace GameKeys {
inline constexpr const char* kFirstHardcode = "FirstHardcode";  ///< 1 once the first-run values are written
inline constexpr const char* kMaxHealth = "MaxHealth";          ///< the player's maximum health, 3..6
inline constexpr const char* kPlayerMoney = "playerMoney";      ///< coins owned
inline constexpr const char* kPlayerWeapon = "playerWeapon";    ///< chosen weapon index 0..6
inline constexpr const char* kPlayerColor = "playerColor";      ///< chosen body colour 1..8
inline constexpr const char* kPlayerHat = "playerHat";          ///< chosen hat index 0..12
inline constexpr const char* kMusic = "Music";                  ///< music switch 1 on, 0 off
inline constexpr const char* kSound = "Sound";                  ///< sound switch 1 on, 0 off
inline constexpr const char* kContadorBeta = "ContadorBeta";    ///< number of lost levels shown

/// Number of weapons in the shop and of player weapon templates.
inline constexpr int kWeaponCount = 7;
/// Number of hats in the shop and of player hat templates.
inline constexpr int kHatCount = 13;
/// Number of levels.
inline constexpr int kLevelCount = 8;

/// Smallest and largest maximum health, in Vorns.
inline constexpr int kMinMaxHealth = 3;
inline constexpr int kMaxMaxHealth = 6;

/// The stored "MaxHealth" held to 3..6: a value outside (a damaged or hand-edited store) reads as the
/// nearest bound, with one warning per run.
int StoredMaxHealth(const SettingsStore& store);

/// "weapon" followed by n in decimal ("weapon-1", "weapon0" .. "weapon7"): weapon n owned.
std::string Weapon(int n);
/// "hat" followed by n in decimal ("hat0" .. "hat14"): hat n owned.
std::string Hat(int n);
/// "Kill" followed by n in decimal ("Kill0" .. "Kill8"): level n won at least once.
std::string Kill(int n);

/// The scene name of level 1..8 ("LVL1", ..., "LVL5, que en realidad es el 4 xd" for level 4, "LVL4" for
/// level 5, ..., "LVL8"); "" for other numbers.
std::string_view LevelSceneName(int level);
/// The level number whose scene has that name (1..8), or 0.
int LevelOfScene(std::string_view sceneName);
}  // namespace GameKeys

/// Writes every first-run value (the main menu runs it when "FirstHardcode" reads 0):
/// FirstHardcode 1, MaxHealth 3, playerMoney 0, playerWeapon 0, playerColor 1, playerHat 0, Music 1, Sound 1,
/// weapon-1 and weapon0 1, weapon1..7 0, ContadorBeta 0, hat0 1, hat1..14 0, Kill0..8 0.
void RunFirstRunInitialisation(SettingsStore& store);
