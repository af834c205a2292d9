#include "platform/ui/UIText.h"

void UIText::Describe(ClassInfo<UIText>& c) {
    c.Field("text", &UIText::text);
    c.Field("color", &UIText::color);
    c.Field("fontSize", &UIText::fontSize);
    c.Field("alignment", &UIText::alignment);
}
