#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"

class Engine;
class Input;
class RenderDevice;
class Scene;

/// The debug overlay of a window run, shown and hidden with F3: frames per second, the frame time split
/// into input, physics, updates, routines, clean-up and drawing, the object, physics body and routine
/// counts, and the running scene's name. Frame timing is measured only while it shows.
class DebugOverlay : public EngineSystem {
public:
    /// The key that shows and hides the overlay.
    static constexpr const char* kToggleKey = "f3";

    /// Adds the overlay to `engine` and draws it over the render system's other overlays. F3 is read from
    /// `keys` (the engine's Input unless a replay feeds that); null keys: only SetVisible shows it.
    static DebugOverlay* Install(Engine& engine, const Input* keys);

    /// Shows or hides the overlay (and switches frame timing with it).
    void SetVisible(bool on);
    /// Whether it shows.
    bool visible() const { return visible_; }
    /// Frames per second, averaged over the last half second of real time.
    double fps() const { return fps_; }
    /// The overlay's text, one line per entry.
    std::vector<std::string> Lines(Engine& engine) const;

    /// Toggles on F3 and counts frames.
    void BeginFrame(Engine& engine) override;

private:
    DebugOverlay(Engine& engine, const Input* keys) : engine_(engine), keys_(keys) {}
    void Draw(RenderDevice& device, Scene& scene);

    using Clock = std::chrono::steady_clock;
    Engine& engine_;
    const Input* keys_;
    bool visible_ = false;
    double fps_ = 0;
    int framesCounted_ = 0;
    Clock::time_point windowStart_ = Clock::now();
};
