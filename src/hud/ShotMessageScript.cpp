/*
 * Counts frames while flag is set and messages the shooter; a cleared flag freezes the count,
 * which later resumes where it stopped.
 */
#include "hud/ShotMessageScript.h"

void ShotMessageScript::Describe(ClassInfo<ShotMessageScript>& c) {
    c.Field("flag", &ShotMessageScript::flag);
    c.Field("shooter", &ShotMessageScript::shooter);
    c.Field("cont", &ShotMessageScript::cont).Range(range::kFrames);
}

void ShotMessageScript::Update() {
    if (!flag) return;
    if (cont++ != 9) return;
    cont = 0;
    SendMessage(shooter, "Shoot");
}
