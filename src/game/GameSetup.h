#pragma once
#include <string>
#include <vector>

class Engine;

/// How the game is prepared on an engine whose platform is installed.
struct GameConfig {
    std::string assetsDir;          ///< the assets folder
    std::vector<std::string> sets;  ///< "KEY=VALUE" stored settings written before the first scene
    bool autoplay = false;          ///< the autopilot joins every scene
    bool autoplayLose = false;      ///< the autopilot plays to lose
    bool autoplayNovice = false;    ///< the autopilot plays as a first-time player
    bool autoplayDrives = true;     ///< false during a replay: the autopilot is there but only watches
};

/// Outcome of PrepareGame.
enum class GameSetupResult { Ready, BadData, BadArgument };

/// Checks "KEY=VALUE" stored settings as --set takes them, before anything opens; false with `error`.
bool CheckSets(const std::vector<std::string>& sets, std::string& error);

/// Registers the game's components, loads the data, writes the first-run values when a level starts
/// directly (or stored values are given), applies the given stored values and installs the autopilot.
/// The first scene is not loaded. On failure `error` says what is wrong.
GameSetupResult PrepareGame(Engine& engine, const GameConfig& config, const std::string& firstScene,
                            std::string& error);
