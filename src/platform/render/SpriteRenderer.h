#pragma once
#include <string>

#include "platform/core/Component.h"

/// Draws one sprite at its object's transform (position, rotation, scale; x/y rotations of 180 mirror).
class SpriteRenderer : public Component {
    SF_COMPONENT(SpriteRenderer, Component)
public:
    std::string sprite;                        ///< sprite name from assets/sprites ("" draws nothing)
    Color color;                               ///< tint and opacity
    bool flipX = false;                        ///< mirror left-right
    bool flipY = false;                        ///< mirror top-bottom
    std::string sortingLayerName = "Default";  ///< sorting layer by name ("Numbers" holds damage numbers)
    int sortingOrder = 0;                      ///< order within the layer; higher draws on top
    float pixelsPerUnit = 0;                   ///< 0: the sprite's own; otherwise overrides its size
    Color outlineColor{0, 0, 0, 0};       ///< a one-texel rim around the sprite in this colour (clear: none)
    Color outerOutlineColor{0, 0, 0, 0};  ///< a second ring beyond that rim (small sprites; clear: none)

    static void Describe(ClassInfo<SpriteRenderer>& c);
};
