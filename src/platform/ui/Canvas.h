#pragma once
#include "platform/core/Component.h"

/// The root of a screen-space UI tree, drawn over the world in the 1280 x 720 reference view
/// (letterboxed to the window). Canvases draw in sortingOrder, then creation order.
class Canvas : public Component {
    SF_COMPONENT(Canvas, Component)
public:
    int sortingOrder = 0;  ///< canvases with higher order draw on top and receive presses first

    static void Describe(ClassInfo<Canvas>& c);
};
