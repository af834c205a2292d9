/*
 * Keeps a list of timed text banners. Post appends a note, EndFrame takes the frame's unscaled
 * time off each note and drops those that reach zero, and Draw stacks the rest downwards from the
 * top edge. Drawing hangs on a renderer overlay, so without a render system the notes still age
 * and Shown still lists them.
 */
#include "platform/app/ScreenNotice.h"

#include <algorithm>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"

namespace {
constexpr float kTextPx = 24;
constexpr float kPadPx = 12;
constexpr float kTopPx = 16;  // along the top edge, clear of the menu's title
constexpr float kFadeSeconds = 0.5f;
}  // namespace

ScreenNotice& ScreenNotice::Install(Engine& engine) {
    ScreenNotice* notice = engine.AddSystem(std::make_unique<ScreenNotice>());
    // Install after the render system: the service is looked up only here, and without it no
    // overlay is added. The overlay holds a plain pointer, so the notice must outlive the drawing.
    if (auto* renderer = engine.service<RenderSystem>())
        renderer->AddOverlay([notice](RenderDevice& device, Scene&) { notice->Draw(device); });
    return *notice;
}

ScreenNotice* ScreenNotice::Of(Engine& engine) {
    return engine.service<ScreenNotice>();
}

void ScreenNotice::Post(std::string text, float seconds) {
    notes_.push_back({std::move(text), seconds});
}

std::vector<std::string> ScreenNotice::Shown() const {
    std::vector<std::string> out;
    for (const Note& n : notes_) out.push_back(n.text);
    return out;
}

void ScreenNotice::EndFrame(Engine& engine) {
    const float dt = engine.time().unscaledDeltaTime;
    for (Note& n : notes_) n.left -= dt;
    notes_.erase(std::remove_if(notes_.begin(), notes_.end(), [](const Note& n) { return n.left <= 0; }),
                 notes_.end());
}

void ScreenNotice::Draw(RenderDevice& device) const {
    const float scale = device.UiScale();
    const RectF view = device.View();
    float y = kTopPx * scale;
    for (const Note& n : notes_) {
        // Opaque until the last half second, then a linear fade: 0.25 s left gives 0.25 / 0.5 =
        // 0.5.
        const float alpha = std::clamp(n.left / kFadeSeconds, 0.0f, 1.0f);
        const Vec2 size = device.MeasureText(n.text, kTextPx * scale);
        const float pad = kPadPx * scale;
        const RectF box{(view.w - size.x) / 2 - pad, y, size.x + 2 * pad, size.y + 2 * pad};
        device.FillRect(box, Color{0.06f, 0.07f, 0.12f, 0.85f * alpha});
        device.DrawRect(box, Color{1, 0.85f, 0.2f, alpha}, 2 * scale);
        device.DrawText(n.text, {view.w / 2, y + pad}, kTextPx * scale, Color{1, 1, 1, alpha},
                        HAlign::Center);
        y += box.h + pad;
    }
}
