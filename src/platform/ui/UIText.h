#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

class RenderDevice;

/// Text in a UIRect.
class UIText : public Component {
    SF_COMPONENT(UIText, Component)
public:
    std::string text;                           ///< UTF-8 text
    Color color;                                ///< colour and opacity
    float outline = 0;                          ///< outline width as a fraction of the font size (0: none)
    Color outlineColor{0.1f, 0.11f, 0.17f, 1};  ///< outline colour (its opacity times the text's)
    float fontSize = 32;                        ///< line height, reference pixels
    int alignment = 1;       ///< 0 left, 1 centre, 2 right (each line; the block vertically centred)
    bool wrap = false;       ///< break lines at spaces so they fit the rectangle's width
    bool bestFit = false;    ///< shrink the size (not below minFontSize) until the text fits the rectangle
    float minFontSize = 12;  ///< smallest size bestFit may use, reference pixels
    float margin = 0;  ///< space kept free inside the rectangle's left and right edges, reference pixels

    /// The lines and size the text is drawn with; what LayoutFor gives back.
    struct Layout {
        std::vector<std::string> lines;  ///< lines top to bottom, without their line breaks
        float sizePx = 0;                ///< font size the lines are drawn at, device pixels
        float lineSkipPx = 0;            ///< distance from one line's top to the next, device pixels
        Vec2 blockPx;                    ///< width and height of all lines together, device pixels
    };

    /// Lays the text out for a `boxPx` (width, height) rectangle in device pixels, `scale` device pixels
    /// per reference pixel, measuring with `device`. Kept and given back unchanged until the text, a size
    /// field, wrap, bestFit, the box, the scale or the device change. The reference is valid until the next
    /// call.
    const Layout& LayoutFor(RenderDevice& device, Vec2 boxPx, float scale);
    /// How many times LayoutFor has really laid the text out (calls that missed the kept layout).
    int layoutsComputed() const { return layoutsComputed_; }

    static void Describe(ClassInfo<UIText>& c);

private:
    struct Key {
        std::string text;
        float fontSize = 0, minFontSize = 0, scale = 0;
        bool wrap = false, bestFit = false;
        Vec2 box;
        const RenderDevice* device = nullptr;
        bool operator==(const Key&) const = default;
    };
    Layout Compute(RenderDevice& device, Vec2 boxPx, float scale) const;

    Key key_;
    bool haveLayout_ = false;
    Layout layout_;
    int layoutsComputed_ = 0;
};
