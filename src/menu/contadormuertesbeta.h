#pragma once
#include "platform/core/Component.h"

/// Shows the stored death counter on the first text of its object or its children.
class contadormuertesbeta : public Component {
    SF_COMPONENT(contadormuertesbeta, Component)
public:
    void Start() override;
    static void Describe(ClassInfo<contadormuertesbeta>&) {}
};
