/*
 * Declares a described method that resumes play through a reference to the pause button.
 */
#pragma once
#include "platform/core/Core.h"

/// The pause menu's resume button.
class resumeButtonScript : public Component {
    SF_COMPONENT(resumeButtonScript, Component)
public:
    // When null, Despause does nothing.
    Ref<GameObject> PauseButton;

    void Despause();
    static void Describe(ClassInfo<resumeButtonScript>& c);
};
