/*
 * Binds the text component's public fields to names in its ClassInfo, with ranges on the numeric
 * ones.
 */
#include "platform/render/WorldText.h"

void WorldText::Describe(ClassInfo<WorldText>& c) {
    c.Field("text", &WorldText::text);
    c.Field("color", &WorldText::color);
    c.Field("outline", &WorldText::outline).Range(range::kUnit);
    c.Field("outlineColor", &WorldText::outlineColor);
    c.Field("fontSize", &WorldText::fontSize).Range(range::kLength);
    // Both ends are valid codes, so -1 and 3 fall outside.
    c.Field("alignment", &WorldText::alignment).Range(0, 2);
    c.Field("bold", &WorldText::bold);
    c.Field("sortingLayerName", &WorldText::sortingLayerName);
    c.Field("sortingOrder", &WorldText::sortingOrder).Range(range::kSortingOrder);
}
