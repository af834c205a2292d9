/*
 * Measures frames per second and draws a small text panel with the engine's phase times and scene
 * counts. BeginFrame handles the toggle key and counts frames, Lines builds the text, and Draw,
 * called through the render system's overlay callback, sizes the panel to fit that text. The count
 * runs while the panel is hidden too, whereas the engine's phase timing is switched together with
 * visibility.
 */
#include "platform/diag/DebugOverlay.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"

namespace {
constexpr double kFpsWindow = 0.5;  // seconds of real time per frames-per-second reading
constexpr float kTextSize = 15;     // reference pixels
constexpr float kMargin = 8;

std::string Ms(double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", seconds * 1000.0);
    return buf;
}
}  // namespace

DebugOverlay* DebugOverlay::Install(Engine& engine, const Input* keys) {
    // The engine takes ownership and the raw pointer is kept for the callback below, so the
    // overlay must live as long as drawing can happen. Plain `new` is used because make_unique
    // cannot reach the private constructor.
    DebugOverlay* overlay = engine.AddSystem(std::unique_ptr<DebugOverlay>(new DebugOverlay(engine, keys)));
    if (auto* render = engine.service<RenderSystem>()) {
        render->AddOverlay([overlay](RenderDevice& device, Scene& scene) { overlay->Draw(device, scene); });
    }
    return overlay;
}

void DebugOverlay::SetVisible(bool on) {
    visible_ = on;
    engine_.SetFrameTiming(on);
}

void DebugOverlay::BeginFrame(Engine&) {
    if (keys_ && keys_->GetKeyDown(kToggleKey)) SetVisible(!visible_);
    ++framesCounted_;
    const Clock::time_point now = Clock::now();
    const double span = std::chrono::duration<double>(now - windowStart_).count();
    if (span >= kFpsWindow) {
        // Divides by the time that really passed, since a window ends on the first frame past the
        // half second: 31 frames in 0.516 s give 60.1, where dividing by 0.5 would give 62.
        fps_ = framesCounted_ / span;
        framesCounted_ = 0;
        windowStart_ = now;
    }
}

std::vector<std::string> DebugOverlay::Lines(Engine& engine) const {
    const Engine::FrameTimings& t = engine.frameTimings();
    // The sum of the six phases, so time spent outside them is missing and the figure need not
    // equal 1000 / fps.
    const double total = t.input + t.physics + t.updates + t.routines + t.cleanup + t.draw;
    char fps[64];
    std::snprintf(fps, sizeof fps, "%.1f fps  frame %s ms", fps_, Ms(total).c_str());
    std::vector<std::string> lines;
    lines.emplace_back(fps);
    lines.push_back("input " + Ms(t.input) + "  physics " + Ms(t.physics) + "  updates " + Ms(t.updates));
    lines.push_back("routines " + Ms(t.routines) + "  clean-up " + Ms(t.cleanup) + "  drawing " + Ms(t.draw));
    if (!engine.hasScene()) {
        lines.emplace_back("no scene");
        return lines;
    }
    Scene& scene = engine.scene();
    const PhysicsWorld* physics = scene.service<PhysicsWorld>();
    lines.push_back("objects " + std::to_string(scene.objects().size()) + "  bodies " +
                    std::to_string(physics ? physics->boxBodyCount() : 0) + "  routines " +
                    std::to_string(scene.routines().count()));
    lines.push_back("scene " + scene.name());
    return lines;
}

void DebugOverlay::Draw(RenderDevice& device, Scene&) {
    if (!visible_) return;
    const float scale = device.UiScale();
    const float size = kTextSize * scale, margin = kMargin * scale;
    const std::vector<std::string> lines = Lines(engine_);
    float width = 0;
    for (const std::string& l : lines) width = std::max(width, device.MeasureText(l, size).x);
    const float lineHeight = size * 1.3f;
    // At scale 1 five lines of 19.5 make a box 105.5 high. The box starts at 8 and the text at 16
    // across and 12 down, which leaves a margin of 8 at each side and 4 above.
    device.FillRect(
        {margin, margin, width + 2 * margin, lineHeight * static_cast<float>(lines.size()) + margin},
        Color(0, 0, 0, 0.65f));
    float y = margin * 1.5f;
    for (const std::string& l : lines) {
        device.DrawText(l, {margin * 2, y}, size, Color(0.75f, 1.0f, 0.75f));
        y += lineHeight;
    }
}
