/*
 * Builds the command-line program around the engine: RunGame fills a set of hooks and hands them
 * to RunApp. The hooks share one GameOptions object, which the option parser writes, Validate
 * judges and Setup turns into a data run, a demo or a prepared game. Validate and Setup both
 * answer -1 to carry on, or an exit code of 0 or more to stop. The per-frame hooks feed the
 * RunClock, whose totals are printed after RunApp returns when a summary was asked for.
 */
#include "game/GameApp.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "examples/AudioDemo.h"
#include "examples/Register.h"
#include "examples/RenderDemo.h"
#include "game/GameRegistry.h"
#include "game/GameSetup.h"
#include "game/LevelStats.h"
#include "platform/app/App.h"
#include "platform/app/DataApp.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetsRoot.h"
#include "platform/diag/DiagApp.h"
#include "platform/render/RenderSystem.h"

namespace {

// Game time against wall time over a run, the start-up and the slowest frame, for the closing summary line.
struct RunClock {
    // Initialised when RunGame creates the GameOptions, so the reported start-up time includes
    // reading the arguments as well as Setup.
    std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();  // the program began
    std::chrono::steady_clock::time_point start;                                        // the engine was made
    std::chrono::steady_clock::time_point firstFrame;  // the first frame began
    // Guards firstFrame, which holds no real time until the first frame begins; Print reports a
    // start-up of 0 while this is false.
    bool started = false;
    double gameSeconds = 0;
    int64_t frames = 0;
    double worstFrame = 0;  // seconds of engine work in the slowest frame
    int64_t worstFrameAt = 0;

    void FrameRan(const Engine& engine, int64_t frame) {
        const Engine::FrameTimings& t = engine.frameTimings();
        const double work = t.input + t.physics + t.updates + t.routines + t.cleanup + t.draw;
        // The strict comparison keeps the earliest of several equally slow frames.
        if (work > worstFrame) {
            worstFrame = work;
            worstFrameAt = frame;
        }
    }

    void Print() const {
        using Seconds = std::chrono::duration<double>;
        // Wall time runs from the start of Setup, so loading lowers the factor: 60 game seconds
        // over 2 wall seconds give 30. A zero wall time gives 0 instead of a division by zero.
        const double wall = Seconds(std::chrono::steady_clock::now() - start).count();
        const double factor = wall > 0 ? gameSeconds / wall : 0;
        const double startUp = started ? Seconds(firstFrame - launched).count() : 0;
        std::printf(
            "summary: %lld frames, %.1f game s in %.2f wall s, real-time factor %.0f, start-up %.3f s to the "
            "first frame, worst frame %.2f ms (frame %lld)\n",
            static_cast<long long>(frames), gameSeconds, wall, factor, startUp, worstFrame * 1000,
            static_cast<long long>(worstFrameAt));
    }
};

struct GameOptions {
    DataOptions data;
    DiagOptions diag;
    Diagnostics diagnostics;
    std::vector<std::string> sets;
    bool autoplay = false;
    std::string autoplayMode;
    bool summary = false;
    RunClock clock;
};

// The data sits next to the executable unless --assets names another folder.
const std::string& AssetsDir(GameOptions& game) {
    // The default is stored back, so code that reads data.assetsDir directly afterwards sees the
    // same folder.
    if (game.data.assetsDir.empty()) game.data.assetsDir = AssetsRoot::Default();
    return game.data.assetsDir;
}

// The arguments that can be judged on their own, checked before any window or file opens.
int Validate(const AppOptions& app, const GameOptions& game) {
    // In a check run the positional arguments are file names, so the tests below do not apply.
    if (game.data.check) return -1;
    if (!app.positional.empty()) {
        std::fprintf(stderr, "squarefall: unexpected argument \"%s\" (file names go after --check)\n",
                     app.positional.front().c_str());
        return 2;
    }
    // An empty mode is accepted: it is a bare --autoplay, which plays to win.
    if (game.autoplay && !game.autoplayMode.empty() && game.autoplayMode != "lose" &&
        game.autoplayMode != "win" && game.autoplayMode != "novice") {
        std::fprintf(stderr, "squarefall: --autoplay takes \"win\", \"novice\" or \"lose\", got \"%s\"\n",
                     game.autoplayMode.c_str());
        return 2;
    }
    std::string error;
    // This pass only tests the entries; PrepareGame parses them again when it applies them.
    if (!CheckSets(game.sets, error)) {
        std::fprintf(stderr, "squarefall: %s\n", error.c_str());
        return 2;
    }
    return -1;
}

int Setup(Engine& engine, const AppOptions& app, GameOptions& game) {
    // Called for its side effect: both the data run and the config below read data.assetsDir,
    // which may still be empty here.
    AssetsDir(game);
    if (game.data.check || !app.positional.empty()) {
        // A data run never reaches PrepareGame, which registers the components for a normal start,
        // so they are registered here.
        RegisterGameComponents(engine.registry());
        return SetupData(engine, app, game.data);
    }
    // Diagnostics come first: a replay brings its own seed, stored settings and autopilot mode.
    const int diag = game.diagnostics.Setup(engine, app, game.diag);
    // Zero or more is a finished run's exit code; a negative value means the game goes on.
    if (diag >= 0) return diag;
    GameConfig config;
    config.assetsDir = game.data.assetsDir;
    config.autoplay = game.autoplay;
    config.autoplayLose = game.autoplayMode == "lose";
    config.autoplayNovice = game.autoplayMode == "novice";
    // A replay takes its autopilot mode from the recording, overriding --autoplay, and leaves
    // config.sets empty so that --set values cannot alter the stored settings it brings.
    if (const InputRunInfo* info = game.diagnostics.replayInfo()) {
        config.autoplay = !info->autopilot.empty();
        config.autoplayLose = info->autopilot == "lose";
        config.autoplayNovice = info->autopilot == "novice";
        // With this false PrepareGame installs no program input, so the autopilot object exists as
        // it did in the recording but does not steer.
        config.autoplayDrives = false;
    } else {
        config.sets = game.sets;
    }
    const std::string first = game.diagnostics.FirstScene(engine, app.scene, "Menu");
    std::string error;
    // The first scene's name matters before it loads: starting anywhere but Menu makes PrepareGame
    // write the first-run values if they are absent. Bad arguments exit with 2 and bad data with
    // 1.
    switch (PrepareGame(engine, config, first, error)) {
        case GameSetupResult::BadArgument:
            std::fprintf(stderr, "squarefall: %s\n", error.c_str());
            return 2;
        case GameSetupResult::BadData:
            std::fprintf(stderr, "squarefall: the game's data has problems:\n%s\n", error.c_str());
            return 1;
        case GameSetupResult::Ready:
            break;
    }
    if (first == "RenderDemo") {
        // The drawing demo: sprites, texts, trails, particles, UI and both joysticks, built in code.
        if (!engine.LoadSceneNow("Empty", &error)) return 1;
        // The demo is installed once the empty scene has loaded, and returning here skips the
        // level statistics and the normal first scene.
        InstallRenderDemo(engine);
        return -1;
    }
    if (first == "AudioDemo") {
        // The sound board: every effect, then every track, in an empty scene.
        if (!engine.LoadSceneNow("Empty", &error)) return 1;
        RegisterDemoComponents(engine.registry());
        AudioDemo::Install(engine);
        return -1;
    }
    if (game.summary) {
        // LevelStats has to be in place before the first scene starts, so that it can follow a
        // level from its first frame.
        engine.AddSystem(std::make_unique<LevelStats>(stdout));
        // RunClock::FrameRan reads these timings, and it is called only when the summary is on.
        engine.SetFrameTiming(true);
    }
    // Lose is tested before novice, and any other autopilot run counts as "win", including a bare
    // --autoplay.
    const std::string pilot = !config.autoplay        ? ""
                              : config.autoplayLose   ? "lose"
                              : config.autoplayNovice ? "novice"
                                                      : "win";
    return game.diagnostics.StartFirstScene(engine, first, pilot);
}

}  // namespace

int RunGame(int argc, char** argv) {
    // Shared by the hooks: a browser's main loop runs on after this function has returned.
    auto game = std::make_shared<GameOptions>();
    AppHooks hooks;
    hooks.positionalArguments = true;
    // Each hook captures the shared pointer by value, so the options live as long as any hook
    // does.
    hooks.addOptions = [game](CommandLine& cl) {
        AddDataOptions(cl, game->data);
        AddDiagOptions(cl, game->diag);
        cl.AddList("set", "KEY=VALUE",
                   "write a stored setting before the first scene starts (repeatable); --scene Sandbox has a "
                   "spawn point for every gunman, fighter and the sniper boss",
                   &game->sets);
        cl.AddFlag(
            "summary",
            "print a line for every level played (result, seconds, hits taken, enemies alive on "
            "average and in the busiest 10 s, when the boss came, kills by kind) and at the end the "
            "frames run, game and wall seconds, the real-time factor (game seconds per wall second), the "
            "seconds from the program's start to its first frame and the slowest frame's engine time",
            &game->summary);
        // The flag and its mode are stored separately: autoplay says whether the autopilot plays,
        // and autoplayMode stays empty when no mode is given.
        cl.AddOptional(
            "autoplay", "lose",
            "let the built-in autopilot play, using the abilities it has, keeping its distance from gunmen "
            "and "
            "stepping out of enemy fire (against the seventh boss: leaning into its wind and holding the gap "
            "between its ball columns; against the eighth: keeping far off and circling it); from the menu "
            "it "
            "buys maximum health with its coins and plays the first level not yet won, then the next, "
            "through "
            "the campaign to the closing screen after level 8 (=novice: play as a first-time player does: "
            "late to react, circling without dodging, holding fire at the nearest enemy, no abilities, no "
            "shopping; =lose: play to lose)",
            &game->autoplay, &game->autoplayMode);
        cl.AddNote(
            "WASD or the left stick moves, the arrow keys or the right stick aim and fire, Space fires at");
        cl.AddNote(
            "the target, 1-6 (pad X Y B LB L3 RT) the abilities, Escape pauses; F11 or Alt+Enter "
            "fullscreen,");
        cl.AddNote(
            "F12 a screenshot into the pictures folder; keys keep their place whatever the keyboard layout");
        cl.AddNote(
            "the controls follow the input: with keys or a pad the abilities sit in a small row along the");
        cl.AddNote(
            "bottom edge naming their keys; while touch is in use the sticks and the arc of big buttons "
            "show");
        cl.AddNote(
            "levels are drawn close, every figure outlined so it reads on every floor; hits flash, shake");
        cl.AddNote("and burst; Options turns shake, flashes and chromatic aberration down or off");
        cl.AddNote(
            "in a boss fight the view widens, a marker at the screen's edge points at a boss out of sight,");
        cl.AddNote("and the top panels turn see-through while the player or the boss is under them");
    };
    hooks.validate = [game](const AppOptions& app) { return Validate(app, *game); };
    hooks.summary = "top-down twin-stick shooter against waves of squares";
    hooks.description =
        "Walk with the left stick, aim and fire with the right one, or let the weapon turn by itself toward "
        "the nearest visible enemy and tap to fire. Enemies come in waves; the kill count brings the level's "
        "boss and then opens the exit portal. Coins earned are spent in the shop between levels. Keys and "
        "controller buttons can be changed on the controls screen of the options.";
    // A data check asks for no devices, since it only works on files.
    hooks.wantsDevices = [game] { return !game->data.check; };
    hooks.assetsDir = [game] { return AssetsDir(*game); };
    hooks.setup = [game](Engine& engine, const AppOptions& app) {
        // Taken before Setup runs, so the wall time in the summary includes loading the data.
        game->clock.start = std::chrono::steady_clock::now();
        return Setup(engine, app, *game);
    };
    hooks.beforeFirstFrame = [game](Engine&) {
        game->clock.firstFrame = std::chrono::steady_clock::now();
        game->clock.started = true;
    };
    // Frames are counted in every run, but the slowest frame is tracked only for a summary. The
    // result of AfterFrame goes back to RunApp.
    hooks.afterFrame = [game](Engine& engine, int64_t frame) {
        ++game->clock.frames;
        if (game->summary) game->clock.FrameRan(engine, frame);
        return game->diagnostics.AfterFrame(engine, frame);
    };
    hooks.frameSeconds = [game](int64_t frame, float measured) {
        // Diagnostics may replace the measured time, and game time adds up the value actually
        // used. For example, 1800 frames of 1/30 s make 60 game seconds however long they took to
        // run.
        const float dt = game->diagnostics.FrameSeconds(frame, measured);
        game->clock.gameSeconds += dt;
        return dt;
    };
    const int code = RunApp(argc, argv, hooks);
    // A run that stopped in validation or Setup has no frames, so it prints no summary.
    if (game->summary && game->clock.frames > 0) game->clock.Print();
    return code;
}
