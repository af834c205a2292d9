#include "platform/ui/UIText.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/render/RenderDevice.h"

namespace {

// Breaks one paragraph (no '\n') into lines no wider than `maxW` at `sizePx`, at spaces. A word wider
// than the whole line keeps a line of its own. Spaces inside a line stay; those at a break go.
void WrapParagraph(RenderDevice& device, std::string_view p, float sizePx, float maxW,
                   std::vector<std::string>& out) {
    constexpr size_t npos = std::string_view::npos;
    size_t start = 0;
    size_t fitEnd = npos;  // end of the last word on the current line
    for (size_t i = 0;;) {
        const size_t ws = p.find_first_not_of(' ', i);
        if (ws == npos) break;
        size_t we = p.find(' ', ws);
        if (we == npos) we = p.size();
        if (fitEnd != npos && device.MeasureText(p.substr(start, we - start), sizePx).x > maxW) {
            out.emplace_back(p.substr(start, fitEnd - start));
            start = ws;
        }
        fitEnd = we;
        i = we;
    }
    out.emplace_back(p.substr(start, (fitEnd == npos ? p.size() : fitEnd) - start));
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) s += '\n';
        s += lines[i];
    }
    return s;
}

}  // namespace

void UIText::Describe(ClassInfo<UIText>& c) {
    c.Field("text", &UIText::text);
    c.Field("color", &UIText::color);
    c.Field("outline", &UIText::outline).Range(range::kUnit);
    c.Field("outlineColor", &UIText::outlineColor);
    c.Field("fontSize", &UIText::fontSize).Range(range::kPixelSize);
    c.Field("alignment", &UIText::alignment).Range(0, 2);
    c.Field("wrap", &UIText::wrap);
    c.Field("bestFit", &UIText::bestFit);
    c.Field("minFontSize", &UIText::minFontSize).Range(range::kPixelSize);
    c.Field("margin", &UIText::margin).Range(0, 10000);
}

const UIText::Layout& UIText::LayoutFor(RenderDevice& device, Vec2 boxPx, float scale) {
    Key key{text, fontSize, minFontSize, scale, wrap, bestFit, boxPx, &device};
    if (haveLayout_ && key == key_) return layout_;
    layout_ = Compute(device, boxPx, scale);
    key_ = std::move(key);
    haveLayout_ = true;
    ++layoutsComputed_;
    return layout_;
}

UIText::Layout UIText::Compute(RenderDevice& device, Vec2 boxPx, float scale) const {
    // The device draws text at whole pixel sizes, so shrinking goes one device pixel at a time.
    const float largest = fontSize * scale;
    const float smallest = std::min(minFontSize, fontSize) * scale;
    Layout l;
    for (float size = largest;;) {
        l.lines.clear();
        l.sizePx = size;
        for (size_t start = 0;;) {
            const size_t end = std::min(text.find('\n', start), text.size());
            const std::string_view para = std::string_view(text).substr(start, end - start);
            if (wrap)
                WrapParagraph(device, para, size, boxPx.x, l.lines);
            else
                l.lines.emplace_back(para);
            if (end >= text.size()) break;
            start = end + 1;
        }
        l.blockPx = device.MeasureText(Joined(l.lines), size);
        const bool fits = l.blockPx.x <= boxPx.x && l.blockPx.y <= boxPx.y;
        if (!bestFit || fits || size <= smallest) break;
        size = std::max(smallest, std::round(size) - 1);
    }
    l.lineSkipPx = device.MeasureText("\n", l.sizePx).y - device.MeasureText("", l.sizePx).y;
    return l;
}
