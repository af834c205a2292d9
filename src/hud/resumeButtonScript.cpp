/*
 * Hands resuming over to the pause button: activates it first, then sends it PauseFuncion.
 */
#include "hud/resumeButtonScript.h"

void resumeButtonScript::Describe(ClassInfo<resumeButtonScript>& c) {
    c.Field("PauseButton", &resumeButtonScript::PauseButton);
    c.Method("Despause", &resumeButtonScript::Despause);
}

void resumeButtonScript::Despause() {
    if (!PauseButton) return;
    PauseButton->SetActive(true);
    SendMessage(PauseButton, "PauseFuncion");
}
