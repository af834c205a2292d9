/*
 * Registers the fields of MeleeScript with the class description under their member names, so that
 * data can fill them by name; no behaviour is added here.
 */
#include "enemies/MeleeScript.h"

#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

void MeleeScript::Describe(ClassInfo<MeleeScript>& c) {
    c.Field("layer_mask", &MeleeScript::layer_mask).Range(range::kLayerMask);
    c.Field("weapon", &MeleeScript::weapon);
    c.Field("pistolContainerRb", &MeleeScript::pistolContainerRb);
    c.Field("pistolSpr", &MeleeScript::pistolSpr);
    c.Field("aimLineSpr", &MeleeScript::aimLineSpr);
    // The five line names are plain strings, so the "sprite" tag is what marks them as asset
    // names; the Ref fields are described without one.
    c.Field("line1", &MeleeScript::line1).Asset("sprite");
    c.Field("line2", &MeleeScript::line2).Asset("sprite");
    c.Field("line3", &MeleeScript::line3).Asset("sprite");
    c.Field("line4", &MeleeScript::line4).Asset("sprite");
    c.Field("line5", &MeleeScript::line5).Asset("sprite");
    c.Field("pistolContainer", &MeleeScript::pistolContainer);
    c.Field("animatorPistol", &MeleeScript::animatorPistol);
    c.Field("damage", &MeleeScript::damage).Range(range::kHealth);
    // The upper bound stays below 2147483647, the largest 32-bit int.
    c.Field("startAimInt", &MeleeScript::startAimInt).Range(0, 2000000000);
    c.Field("aimSpeed", &MeleeScript::aimSpeed).Range(range::kCount);
    c.Field("recoilName", &MeleeScript::recoilName);
    c.Field("cont", &MeleeScript::cont).Range(range::kFrames);
    c.Field("machinegunCont", &MeleeScript::machinegunCont).Range(range::kFrames);
    c.Field("machinegunCant", &MeleeScript::machinegunCant).Range(range::kCount);
    c.Field("isP90", &MeleeScript::isP90);
    c.Field("walkCont", &MeleeScript::walkCont).Range(range::kFrames);
}
