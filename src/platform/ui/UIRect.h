#pragma once
#include "platform/core/Component.h"
#include "platform/render/RenderTypes.h"

/// Places a UI element in its parent's rectangle (or the canvas's 1280 x 720 reference view) by anchors.
/// Coordinates are reference pixels with y up inside the parent, as UI layouts are usually authored.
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

    static void Describe(ClassInfo<UIRect>& c);
};
