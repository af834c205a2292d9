#pragma once
#include "platform/core/Component.h"

class Image;

/// A horizontal bar showing value between minValue and maxValue (not draggable: the game only shows it).
/// It draws backColor over its rectangle, then the filled part: in fillColor, or, when fillImage is set,
/// by showing that Image's left part (the Image keeps its own colour, sprite and rectangle).
class Slider : public Component {
    SF_COMPONENT(Slider, Component)
public:
    float minValue = 0;                       ///< value at the left end
    float maxValue = 1;                       ///< value at the right end
    float value = 0;                          ///< current value, kept within the range when drawn
    Color fillColor{0.9f, 0.15f, 0.2f, 1};    ///< colour of the filled part
    Color backColor{0.1f, 0.1f, 0.1f, 0.8f};  ///< colour of the rest
    Ref<Image> fillImage;  ///< optional Image that shows the filled part instead of fillColor

    /// value as a fraction 0..1 of the range (0 when the range is empty).
    float normalizedValue() const;

    static void Describe(ClassInfo<Slider>& c);
};
