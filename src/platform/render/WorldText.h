#pragma once
#include <string>

#include "platform/core/Component.h"

/// Text drawn in the world at its object's position, scaled with the object and the camera.
class WorldText : public Component {
    SF_COMPONENT(WorldText, Component)
public:
    std::string text;                           ///< UTF-8 text
    Color color;                                ///< text colour and opacity
    float outline = 0;                          ///< outline width as a fraction of the font size (0: none)
    Color outlineColor{0.1f, 0.11f, 0.17f, 1};  ///< outline colour (its opacity times the text's)
    float fontSize = 1;                        ///< height of a line in world units (times the object's scale)
    int alignment = 1;                         ///< 0 left, 1 centre, 2 right
    bool bold = true;                          ///< bold face (the only face shipped)
    std::string sortingLayerName = "Default";  ///< sorting layer by name
    int sortingOrder = 0;                      ///< order within the layer

    static void Describe(ClassInfo<WorldText>& c);
};
