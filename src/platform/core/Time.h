#pragma once
#include <cstdint>

/// Shortest physics step the engine runs, seconds: a shorter one is run at this length (a step of 1e-9 s
/// would take millions of steps a frame).
inline constexpr float kMinFixedDeltaTime = 0.001f;

/// Tolerance for comparing accumulated game time with a due time, seconds, so that a wait of 0.1 s at
/// 30 frames per second falls due after exactly three frames. A wait or delay no longer than this waits
/// for the next frame.
inline constexpr double kTimeEpsilon = 1e-6;

/// Most times one routine or the delayed calls catch up with waits that fell due within one frame; the rest
/// carry over to the next frame, so a loop of very short waits cannot hang a frame.
inline constexpr int kMaxCatchUpPerFrame = 1000;

/// The clock of the running game. Headless runs advance exactly 1/30 s of real time per frame.
struct GameTime {
    double time = 0;               ///< scaled game time since start, seconds
    double unscaledTime = 0;       ///< real time since start, seconds
    float deltaTime = 0;           ///< scaled duration of this frame (the fixed step inside physics), seconds
    float unscaledDeltaTime = 0;   ///< real duration of this frame, seconds
    float smoothDeltaTime = 0;     ///< smoothed scaled frame duration, seconds
    float timeScale = 1;           ///< game speed; 0 pauses physics, routine waits and delayed calls
    float fixedDeltaTime = 0.02f;  ///< physics step length, seconds; 0 stops physics
    float maximumDeltaTime = 1.0f / 3.0f;  ///< longest frame the game simulates, seconds
    int64_t frameCount = 0;                ///< frames begun since start
    int64_t fixedStepCount = 0;            ///< physics steps run since start
    int targetFrameRate = 30;              ///< frames per second the loop paces to
    bool vSync = false;                    ///< vertical synchronisation wanted
    bool inFixedStep = false;              ///< true while physics steps and their callbacks run
};
