#pragma once
#include "platform/core/Component.h"

/// The chromatic aberration post effect of the view; the renderer reads its intensity each frame.
class ChromaticAberration : public Component {
    SF_COMPONENT(ChromaticAberration, Component)
public:
    float intensity = 0;  ///< 0 (none) to 1 (strongest)

    static void Describe(ClassInfo<ChromaticAberration>& c);
};
