/*
 * Turns anchors, offsets and transforms into rectangles by walking up the object tree. FrameOf
 * recurses to the top first, then lays out each UIRect inside its parent's frame on the way back,
 * and ToScreen flips the y-up result into view pixels. Nothing is kept, so every ScreenRect call
 * repeats the walk.
 */
#include "platform/ui/UIRect.h"

#include "platform/ui/Canvas.h"

RectF UiFrame::ToScreen() const {
    float w = size.x * scale.x, h = size.y * scale.y;
    float left = origin.x, bottom = origin.y;
    // A negative scale mirrors the rectangle; the screen rectangle keeps a positive size.
    if (w < 0) {
        left += w;
        w = -w;
    }
    if (h < 0) {
        bottom += h;
        h = -h;
    }
    // In a 720 high view, bottom 100 and height 50 give a top edge at y = 570.
    return {left, kUiViewHeight - (bottom + h), w, h};
}

RectF UIRect::ScreenRect() const {
    return FrameOf(gameObject()).ToScreen();
}

UiFrame UIRect::LayoutIn(const UiFrame& parent) const {
    const Vec2 amin{parent.size.x * anchorMin.x, parent.size.y * anchorMin.y};
    const Vec2 amax{parent.size.x * anchorMax.x, parent.size.y * anchorMax.y};
    const Vec2 size = amax - amin + sizeDelta;
    // With both anchors at 0.5 in a 1280 wide parent, amin and amax are both 640: the width is
    // sizeDelta alone and the pivot starts at 640.
    Vec2 pivotPos{amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y};
    pivotPos += anchoredPosition;
    Vec2 scale{1, 1};
    if (const GameObject* o = gameObject()) {
        const Vec3 p = o->localPosition();
        pivotPos += Vec2{p.x, p.y};
        const Vec3 s = o->localScale();
        scale = {s.x, s.y};
    }
    // Lower-left corner in the parent's units, the rectangle scaled about its pivot.
    const Vec2 corner{pivotPos.x - size.x * pivot.x * scale.x, pivotPos.y - size.y * pivot.y * scale.y};
    UiFrame f;
    f.origin = {parent.origin.x + corner.x * parent.scale.x, parent.origin.y + corner.y * parent.scale.y};
    f.size = size;
    f.scale = {parent.scale.x * scale.x, parent.scale.y * scale.y};
    return f;
}

UiFrame UIRect::FrameOf(const GameObject* object) {
    // Ends the recursion: the default frame is the whole view.
    if (!object || object->GetComponent<Canvas>()) return UiFrame{};
    const UiFrame parent = FrameOf(object->parent());
    if (const UIRect* r = object->GetComponent<UIRect>()) return r->LayoutIn(parent);
    return parent;
}

void UIRect::Describe(ClassInfo<UIRect>& c) {
    c.Field("anchorMin", &UIRect::anchorMin).Range(range::kUnit);
    c.Field("anchorMax", &UIRect::anchorMax).Range(range::kUnit);
    c.Field("pivot", &UIRect::pivot).Range(range::kUnit);
    c.Field("anchoredPosition", &UIRect::anchoredPosition).Range(range::kPixels);
    c.Field("sizeDelta", &UIRect::sizeDelta).Range(range::kPixels);
}
