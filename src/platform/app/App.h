#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"

class Engine;

/// What the command line asked for.
struct AppOptions {
    bool headless = false;                ///< no window and no sound device
    int64_t frames = -1;                  ///< stop after this many frames (-1: run until quit)
    int64_t seed = -1;                    ///< random seed (-1: from the clock)
    std::string dataDir;                  ///< folder of the stored settings ("" for the user's data folder)
    std::string scene;                    ///< first scene ("" for the game's own)
    bool help = false;                    ///< print the options and exit
    bool version = false;                 ///< print the version and exit
    bool man = false;                     ///< print the manual page and exit
    bool verbose = false;                 ///< the game's log lines on standard output in a window too
    std::string logFile;                  ///< the game's log lines go to this file ("" for none)
    std::vector<std::string> positional;  ///< arguments that are not options (files for --check)
};

/// How the game plugs into the app: extra options, setup and the first scene.
struct AppHooks {
    /// Adds the game's own options to the table.
    std::function<void(CommandLine&)> addOptions;
    /// Checks the parsed arguments before anything opens; returns an exit code (2 for a bad argument), or
    /// -1 to go on.
    std::function<int(const AppOptions&)> validate;
    /// Prepares the engine (registries, data, systems); returns an exit code, or -1 to go on.
    std::function<int(Engine&, const AppOptions&)> setup;
    /// Runs once before the first frame, after the first scene loaded.
    std::function<void(Engine&)> beforeFirstFrame;
    /// Runs after each frame (diagnostics, screenshots); return false to stop the run.
    std::function<bool(Engine&, int64_t frame)> afterFrame;
    /// Gives the real seconds frame `frame` is simulated with, from the `measured` ones (1/30 headless);
    /// a replay repeats the recorded ones. Null: as measured.
    std::function<float(int64_t frame, float measured)> frameSeconds;
    /// Whether the game accepts positional arguments (file names for --check).
    bool positionalArguments = false;
    /// False when the run needs no window and no sound device (a data check); asked after parsing.
    std::function<bool()> wantsDevices;
    /// The assets folder every loader reads (sprites, animations, sounds, music, scenes, templates);
    /// asked after parsing. Null or "": the folder next to the executable.
    std::function<std::string()> assetsDir;
    /// The manual page's name line and description.
    std::string summary, description;
};

/// Parses the command line, builds the engine, runs the main loop; returns the process exit code
/// (0 success, 2 for a bad argument, 1 for a failure while running).
int RunApp(int argc, char** argv, const AppHooks& hooks);
