#pragma once
#include <memory>

/// What the main loop drives: one frame at a time, then the end of the run.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    /// Frames per second the loop paces to in real time, asked before each frame.
    virtual int TargetRate() const = 0;
    /// True when every frame is simulated with exactly 1/30 s and nothing waits for real time.
    virtual bool Headless() const = 0;
    /// Runs one frame with `measuredSeconds` of real time since the last one; false ends the loop.
    virtual bool Frame(float measuredSeconds) = 0;
    /// Runs once after the last frame; gives the process exit code.
    virtual int Finish() = 0;
};

/// True where the game owns the whole screen, whatever its shape (a phone's browser): the view widens to
/// a screen wider than 16:9 instead of showing bars. False on the desktop, where a window keeps 16:9.
bool FillsWideScreens();

/// Runs `driver`'s frames until one returns false, then its Finish. The desktop loop blocks and returns
/// Finish's code. In a browser each frame is a display-refresh callback: this returns at once (the page
/// goes on running the frames), so everything the frames use must live in `driver`.
int RunMainLoop(std::unique_ptr<FrameDriver> driver);
