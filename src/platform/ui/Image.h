#pragma once
#include <string>

#include "platform/core/Component.h"

/// How an Image fills its rectangle when fillAmount < 1.
enum class FillMethod { None = 0, Radial360 = 1, Vertical = 2, Horizontal = 3 };

/// A UI picture: a sprite (or a plain rectangle when the sprite is "") in its UIRect.
/// Fills: Horizontal shows the left part, Vertical the bottom part, Radial360 a pie slice that starts
/// at twelve o'clock and runs clockwise.
/// A whole picture turns about its centre by its object's own z rotation (degrees, counter-clockwise on
/// screen); a partly filled one is drawn upright. A disabled Image is neither drawn nor blocks presses.
class Image : public Component {
    SF_COMPONENT(Image, Component)
public:
    std::string sprite;          ///< sprite name ("" draws a filled rectangle in `color`)
    Color color;                 ///< tint and opacity
    float fillAmount = 1;        ///< 0..1 part shown, for fillMethod other than None
    int fillMethod = 0;          ///< a FillMethod value
    bool preserveAspect = true;  ///< keep the sprite's proportions inside the rectangle
    bool raycastTarget = true;   ///< blocks presses from reaching what lies below
    /// Sprite pixels at each edge kept at their own size, one reference pixel each, while the middle
    /// stretches (a frame or panel stays crisp and evenly thick at any size); 0 stretches the whole sprite.
    int slice = 0;

    static void Describe(ClassInfo<Image>& c);
};
