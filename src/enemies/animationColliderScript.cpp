/*
 * Exposes the knife reference to scene data and lets trigger contacts pass without effect.
 */
#include "enemies/animationColliderScript.h"

#include "platform/core/Core.h"
#include "platform/physics/Collider2D.h"

void animationColliderScript::Describe(ClassInfo<animationColliderScript>& c) {
    c.Field("knife", &animationColliderScript::knife);
}

void animationColliderScript::OnTriggerEnter2D(Collider2D&) {}
