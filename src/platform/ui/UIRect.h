#pragma once
#include "platform/core/Component.h"
#include "platform/core/ViewShape.h"
#include "platform/render/RenderTypes.h"

/// Width of the UI reference view, pixels: 1280, or wider where the screen is (see ViewWidth).
inline float UiViewWidth() {
    return ViewWidth();
}
/// Height of the UI reference view, pixels.
inline constexpr float kUiViewHeight = kViewHeight;

/// Where the local space of a UI element sits in the reference view: its rectangle's lower-left corner
/// (reference pixels, y up), its size in its own units, and the scale of those units.
struct UiFrame {
    Vec2 origin;                              ///< lower-left corner in the view, reference pixels, y up
    Vec2 size{UiViewWidth(), kUiViewHeight};  ///< size in the element's own units (before scale)
    Vec2 scale{1, 1};                         ///< accumulated scale of the element's units
    /// The frame as a rectangle in view pixels (y down, top-left origin).
    RectF ToScreen() const;
};

/// Places a UI element in its parent's rectangle (or the canvas's 1280 x 720 reference view) by anchors.
/// Coordinates are reference pixels with y up inside the parent, as UI layouts are usually authored.
/// The object's transform adds to this: its local x/y position moves the rectangle (reference pixels,
/// y up) and its local x/y scale scales it, and everything inside it, about the pivot. An object with a
/// Canvas always fills the whole view; an object without a UIRect passes its parent's rectangle on.
class UIRect : public Component {
    SF_COMPONENT(UIRect, Component)
public:
    Vec2 anchorMin{0.5f, 0.5f};  ///< lower-left anchor as a fraction of the parent
    Vec2 anchorMax{0.5f, 0.5f};  ///< upper-right anchor as a fraction of the parent
    Vec2 pivot{0.5f, 0.5f};      ///< the point of this rectangle that sits at anchoredPosition
    Vec2 anchoredPosition;       ///< pivot offset from the anchors, reference pixels
    Vec2 sizeDelta{100, 100};    ///< size beyond the anchors' span, reference pixels

    /// The rectangle in view pixels of the 1280 x 720 reference view (y down, top-left origin).
    RectF ScreenRect() const;
    /// True when a point in view pixels lies inside.
    bool Contains(Vec2 viewPoint) const { return ScreenRect().Contains(viewPoint); }
    /// This element's frame when its parent's frame is `parent` (layout without walking up the tree).
    UiFrame LayoutIn(const UiFrame& parent) const;

    /// The frame of `object` itself: the whole view for a canvas, its UIRect's layout, or its parent's frame.
    static UiFrame FrameOf(const GameObject* object);

    static void Describe(ClassInfo<UIRect>& c);
};
