/*
 * Holds one view width for the whole program, clamped whenever it is set.
 */
#include "platform/core/ViewShape.h"

#include <algorithm>

namespace {
float viewWidth = kViewBaseWidth;
}

float ViewWidth() {
    return viewWidth;
}

void SetViewWidth(float width) {
    viewWidth = std::clamp(width, kViewBaseWidth, kViewMaxWidth);
}
