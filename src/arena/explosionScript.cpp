/*
 * Chooses the blast's animation at start and reports the player's entries as damage.
 */
#include "arena/explosionScript.h"

#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"

void explosionScript::Describe(ClassInfo<explosionScript>& c) {
    c.Field("isViolet", &explosionScript::isViolet);
    c.Field("isGreen", &explosionScript::isGreen);
}

void explosionScript::Start() {
    auto* anim = GetComponent<Animator>();
    if (!anim) return;
    if (isViolet) anim->Play("VornBouncePurple");
    // With both flags set this request comes last; with neither, the animator is left as it was.
    if (isGreen) anim->Play("waterExpans");
}

void explosionScript::OnTriggerEnter2D(Collider2D& other) {
    if (other.gameObject()->tag == "Player") SendMessage(other.gameObject(), "GetDamage");
}
