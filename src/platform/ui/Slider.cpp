/*
 * Converts the slider's value to its clamped share of the range and registers its data fields.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/ui/Image.h"

float Slider::normalizedValue() const {
    const float range = maxValue - minValue;
    // The negated test also catches NaN, besides an empty or reversed range. From 10 to 30, a
    // value of 15 gives 0.25.
    if (!(range > 0)) return 0;
    return std::clamp((value - minValue) / range, 0.0f, 1.0f);
}

void Slider::Describe(ClassInfo<Slider>& c) {
    c.Field("minValue", &Slider::minValue).Range(range::kValue);
    c.Field("maxValue", &Slider::maxValue).Range(range::kValue);
    c.Field("value", &Slider::value).Range(range::kValue);
    c.Field("fillColor", &Slider::fillColor);
    c.Field("backColor", &Slider::backColor);
    c.Field("fillImage", &Slider::fillImage);
}
