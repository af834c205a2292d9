/*
 * Registers the group's opacity as a data field with a range.
 */
#include "platform/ui/CanvasGroup.h"

void CanvasGroup::Describe(ClassInfo<CanvasGroup>& c) {
    c.Field("alpha", &CanvasGroup::alpha).Range(range::kUnit);
}
