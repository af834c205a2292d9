#pragma once
#include "platform/core/Component.h"

/// Clears the first-run marker when its object starts, so the next main menu rewrites every stored value.
class ResetPrefsScript : public Component {
    SF_COMPONENT(ResetPrefsScript, Component)
public:
    void Start() override;
    static void Describe(ClassInfo<ResetPrefsScript>&) {}
};
