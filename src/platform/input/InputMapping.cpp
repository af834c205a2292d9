/*
 * Turns held keys, stick readings and pointer positions into the units the game uses. Axis results
 * keep to length 1, so a diagonal is no stronger than a straight push, and points go from the
 * window to the view and then to the reference view.
 */
#include "platform/input/InputMapping.h"

#include <algorithm>

#include "platform/render/RenderDevice.h"
#include "platform/ui/UIRect.h"

namespace {

bool Held(const std::vector<std::string>& held, const char* key) {
    return std::find(held.begin(), held.end(), key) != held.end();
}

Vec2 Axis(const std::vector<std::string>& held, const char* left, const char* right, const char* down,
          const char* up) {
    // Opposite keys cancel to 0, while right and up together give (1, 1), which is shortened to
    // about (0.71, 0.71).
    Vec2 v{float(Held(held, right)) - float(Held(held, left)),
           float(Held(held, up)) - float(Held(held, down))};
    return v.SqrLength() > 1 ? v.Normalized() : v;
}

// View pixels of the device to reference pixels: the view is the reference view scaled.
Vec2 ViewToReference(const RenderDevice& render, Vec2 p) {
    const RectF v = render.View();
    // A view without a size would divide by zero, so the point comes back unchanged.
    return v.w > 0 && v.h > 0 ? Vec2{p.x * UiViewWidth() / v.w, p.y * kUiViewHeight / v.h} : p;
}

}  // namespace

Vec2 KeyboardMoveAxis(const std::vector<std::string>& held) {
    return Axis(held, "a", "d", "s", "w");
}

Vec2 KeyboardAimAxis(const std::vector<std::string>& held) {
    return Axis(held, "left", "right", "down", "up");
}

Vec2 StickWithDeadZone(Vec2 raw, float deadZone) {
    const float length = raw.Length();
    // Catches length 0 before the division below. With a zone of 0.25, a length of 0.625 becomes
    // 0.375 / 0.75 = 0.5.
    if (length <= deadZone || length <= 0) return {};
    const float scaled = std::min((length - deadZone) / (1 - deadZone), 1.0f);
    return raw * (scaled / length);
}

Vec2 CombineAxes(Vec2 a, Vec2 b) {
    const Vec2 v = a + b;
    return v.SqrLength() > 1 ? v.Normalized() : v;
}

Vec2 WindowToReference(const RenderDevice* render, Vec2 p) {
    return render ? ViewToReference(*render, render->WindowToView(p)) : p;
}

Vec2 NormalizedToReference(const RenderDevice* render, Vec2 n) {
    return render ? ViewToReference(*render, render->NormalizedWindowToView(n))
                  : Vec2{n.x * UiViewWidth(), n.y * kUiViewHeight};
}
