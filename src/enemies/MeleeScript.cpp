/*
 * Binds MeleeScript's own members to the string names by which its ClassInfo knows them.
 */
#include "enemies/MeleeScript.h"

#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

// The strings are independent of the C++ identifiers: renaming a member leaves its registered name
// as it was, and changing a string breaks whatever looks the field up by it. Members inherited
// from Enemy are not repeated here.
void MeleeScript::Describe(ClassInfo<MeleeScript>& c) {
    c.Field("layer_mask", &MeleeScript::layer_mask);
    c.Field("weapon", &MeleeScript::weapon);
    c.Field("pistolContainerRb", &MeleeScript::pistolContainerRb);
    c.Field("pistolSpr", &MeleeScript::pistolSpr);
    c.Field("aimLineSpr", &MeleeScript::aimLineSpr);
    // The five line fields carry an extra "sprite" asset mark that the other fields do not.
    c.Field("line1", &MeleeScript::line1).Asset("sprite");
    c.Field("line2", &MeleeScript::line2).Asset("sprite");
    c.Field("line3", &MeleeScript::line3).Asset("sprite");
    c.Field("line4", &MeleeScript::line4).Asset("sprite");
    c.Field("line5", &MeleeScript::line5).Asset("sprite");
    c.Field("pistolContainer", &MeleeScript::pistolContainer);
    c.Field("animatorPistol", &MeleeScript::animatorPistol);
    c.Field("damage", &MeleeScript::damage);
    c.Field("startAimInt", &MeleeScript::startAimInt);
    c.Field("aimSpeed", &MeleeScript::aimSpeed);
    c.Field("recoilName", &MeleeScript::recoilName);
    c.Field("cont", &MeleeScript::cont);
    c.Field("machinegunCont", &MeleeScript::machinegunCont);
    c.Field("machinegunCant", &MeleeScript::machinegunCant);
    c.Field("isP90", &MeleeScript::isP90);
    c.Field("walkCont", &MeleeScript::walkCont);
}
