/*
 * Registers the canvas's sorting order as a data field with a range.
 */
#include "platform/ui/Canvas.h"

void Canvas::Describe(ClassInfo<Canvas>& c) {
    c.Field("sortingOrder", &Canvas::sortingOrder).Range(range::kSortingOrder);
}
