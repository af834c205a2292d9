#pragma once
#include <string>

#include "platform/core/Component.h"

/// Text in a UIRect.
class UIText : public Component {
    SF_COMPONENT(UIText, Component)
public:
    std::string text;     ///< UTF-8 text
    Color color;          ///< colour and opacity
    float fontSize = 32;  ///< line height, reference pixels
    int alignment = 1;    ///< 0 left, 1 centre, 2 right (vertically centred)

    static void Describe(ClassInfo<UIText>& c);
};
