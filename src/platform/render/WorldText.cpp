/*
 * Pairs each public field of the text component with a string name equal to the member's own; no
 * drawing or layout happens here.
 */
#include "platform/render/WorldText.h"

void WorldText::Describe(ClassInfo<WorldText>& c) {
    c.Field("text", &WorldText::text);
    c.Field("color", &WorldText::color);
    c.Field("outline", &WorldText::outline);
    c.Field("outlineColor", &WorldText::outlineColor);
    c.Field("fontSize", &WorldText::fontSize);
    c.Field("alignment", &WorldText::alignment);
    c.Field("bold", &WorldText::bold);
    c.Field("sortingLayerName", &WorldText::sortingLayerName);
    c.Field("sortingOrder", &WorldText::sortingOrder);
}
