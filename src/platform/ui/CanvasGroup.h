#pragma once
#include "platform/core/Component.h"

/// Fades a UI subtree as one: everything drawn on its object and below it (pictures, texts, sliders,
/// sticks) has its opacity multiplied by `alpha`; nested groups multiply. Presses are not affected.
class CanvasGroup : public Component {
    SF_COMPONENT(CanvasGroup, Component)
public:
    float alpha = 1;  ///< 0 (invisible) to 1 (as drawn)

    static void Describe(ClassInfo<CanvasGroup>& c);
};
