#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/render/AnimationLibrary.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SpriteLibrary.h"

class Camera;
class Engine;
class GameObject;
class SpriteRenderer;
class Scene;

/// How the app wants drawing set up.
struct RenderSetup {
    bool headless = false;             ///< offscreen target instead of a window
    bool noDevice = false;             ///< no drawing at all (tests): sprites and animations still load
    bool warnAssetProblems = true;     ///< warn of each sprite and animation problem found at start
    std::string assetsDir = "assets";  ///< folder with sprites/, animations/ and fonts/ ("": the game's own)
    std::string screenshot;            ///< PNG written at frame `screenshotFrame` ("" for none)
    int64_t screenshotFrame = -1;      ///< 1-based frame to save; -1 for the last frame of a --frames run
    int width = 1280;                  ///< window width (window coordinates)
    int height = 720;                  ///< window height
    bool fullscreen = false;           ///< start in desktop fullscreen
    bool fillWideScreens = false;      ///< widen the view to a screen wider than 16:9 instead of bars
    bool hidden = false;               ///< window: unmapped until the device's Show() (the first frame)
};

/// Draws the current scene every frame: the world through the main camera (sprites, world text,
/// trails, particles, with the chromatic aberration), then screen overlays (the UI) on top.
/// Owns the sprite and animation libraries and publishes them (and the device) as engine services.
class RenderSystem : public EngineSystem {
public:
    /// Draws UI in view pixels (RenderDevice::UiScale() maps the 1280 x 720 reference view) after the world.
    using Overlay = std::function<void(RenderDevice& device, Scene& scene)>;

    /// Loads the assets, opens the device unless setup.noDevice, adds the system to the engine and
    /// registers SpriteLibrary, AnimationLibrary, RenderDevice (when open) and RenderSystem as services.
    /// Returns null with `error` set when a window or target cannot be opened; asset problems are
    /// warnings (each names its file) and the game goes on without the broken pictures.
    /// Fails the run (see OutputFailed) when a requested screenshot was never written.
    ~RenderSystem() override;

    static RenderSystem* Install(Engine& engine, const RenderSetup& setup, std::string& error);

    /// The device, or null when drawing is off.
    RenderDevice* device() { return device_.get(); }
    /// The loaded sprites.
    const SpriteLibrary& sprites() const { return sprites_; }
    /// The loaded animation states.
    const AnimationLibrary& animations() const { return animations_; }
    /// The loaded animation states, for adding states built in code.
    AnimationLibrary& animations() { return animations_; }
    /// Every asset problem found while loading.
    const std::vector<std::string>& assetErrors() const { return assetErrors_; }
    /// Adds a screen overlay, drawn after the world in the order added.
    void AddOverlay(Overlay overlay) { overlays_.push_back(std::move(overlay)); }
    /// Sets the sorting layer names, back to front (scene data provides them).
    void SetSortingLayers(std::vector<std::string> names);
    /// Called once a requested PNG was written (true) or could not be (false, with the reason).
    using ScreenshotDone = std::function<void(bool written, const std::string& message)>;
    /// Asks for a PNG of the given 1-based frame (drawn even headless). With `done`, a failure is the
    /// caller's to report; without, it fails the run.
    void RequestScreenshot(std::string path, int64_t frame, ScreenshotDone done = {});
    /// Headless runs draw only frames that are saved unless this is on (benchmarks, tests).
    void SetDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    /// Draws sprite "NAME<suffix>" in place of every world sprite NAME that has one, in its own colours (only
    /// the opacity of the renderer's colour applies): a second palette drawn from data. "" turns it off.
    void SetSpriteVariant(const std::string& suffix);
    /// The suffix given to SetSpriteVariant.
    const std::string& spriteVariant() const { return variant_; }
    /// Frames that reached EndFrame so far.
    int64_t framesSeen() const { return frames_; }

    /// Draws the scene now (without presenting); used by EndFrame and tests.
    void DrawScene(Scene& scene);

    void EndFrame(Engine& engine) override;

private:
    void SetWindowIcon();
    void DrawObject(GameObject& o);
    SpriteId Variant(SpriteId id) const;
    void AddRims();
    SpriteId Rim(SpriteId id, int ring) const;
    void DrawSprite(const GameObject& o, const SpriteRenderer& sr);
    void SpriteCorners(const GameObject& o, const SpriteRenderer& sr, const Sprite& s, Vec2 c[4]) const;
    struct View;
    std::unique_ptr<RenderDevice> device_;
    SpriteLibrary sprites_;
    AnimationLibrary animations_;
    std::vector<std::string> assetErrors_;
    std::vector<Overlay> overlays_;
    std::string screenshot_;
    ScreenshotDone screenshotDone_;
    int64_t screenshotFrame_ = -1;
    bool shot_ = false;
    int64_t frames_ = 0;
    bool drawEveryFrame_ = false;
    std::string variant_;
    std::vector<SpriteId> variantOf_;  // by sprite id: its variant, or kNoSprite
    std::vector<SpriteId> rimOf_[2];   // by sprite id: its first and second outline ring, or kNoSprite
    const View* view_ = nullptr;
};
