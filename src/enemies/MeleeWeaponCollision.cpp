/*
 * Turns the player's contact with a blade into delayed strikes. Start takes the damage from the
 * wielder, OnTriggerStay2D starts the swing animation and AttackTimer, and the timer later sends
 * the knock-back and the hit. Update keeps telling the owner that it may flip.
 */
#include "enemies/MeleeWeaponCollision.h"

#include "enemies/ShooterBullet.h"
#include "platform/core/Core.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "player/PlayerController.h"

void MeleeWeaponCollision::Describe(ClassInfo<MeleeWeaponCollision>& c) {
    c.Field("damage", &MeleeWeaponCollision::damage).Range(range::kHealth);
    c.Field("rb", &MeleeWeaponCollision::rb);
    c.Field("animator", &MeleeWeaponCollision::animator);
    c.Field("owner", &MeleeWeaponCollision::owner);
    c.Field("borrame", &MeleeWeaponCollision::borrame).Range(range::kDuration);
    c.Field("isAxe", &MeleeWeaponCollision::isAxe);
    c.Field("isSpear", &MeleeWeaponCollision::isSpear);
    c.Method("PlayAnimation", &MeleeWeaponCollision::PlayAnimation);
    c.Routine("AttackTimer", &MeleeWeaponCollision::AttackTimer);
}

void MeleeWeaponCollision::Start() {
    animator = GetComponent<Animator>();
    rb = GetComponent<Rigidbody2D>();
    GameObject* parent = gameObject()->parent();
    GameObject* wielder = parent ? parent->parent() : nullptr;
    // Either level may be absent, and damage then keeps its loaded value. The copy is made once,
    // so a later change of the wielder's damage does not reach the blade.
    if (auto* s = wielder ? wielder->GetComponent<ShooterBullet>() : nullptr) damage = s->damage;
}

void MeleeWeaponCollision::Update() {
    static const Msg kSetCanFlip("SetCanFlip");
    SendMessage(owner, kSetCanFlip, true);
}

void MeleeWeaponCollision::OnTriggerStay2D(Collider2D& other) {
    GameObject* o = other.gameObject();
    if (!o || o->tag != "Player") return;
    // Requiring "Waiting" keeps the next stay message from restarting a swing under way. A
    // blinking player sets off no swing, yet the timer below still starts.
    if (!isAxe && animator && animator->IsInState("Waiting") && !isSpear) {
        auto* pc = o->GetComponent<PlayerController>();
        if (!pc || !pc->blinking) animator->Play("meleecurveanim");
    }
    StartRoutine("AttackTimer", o);
}

float MeleeWeaponCollision::Direction() const {
    return rb ? rb->rotation() : gameObject()->rotation();
}

Routine MeleeWeaponCollision::AttackTimer(GameObject* target) {
    static const Msg kRecoil("GetMeleeRecoil");
    static const Msg kGetDamage("GetDamage");
    // The Ref replaces the raw pointer before the wait, because the object may be destroyed while
    // the routine sleeps.
    Ref<GameObject> struck(target);
    co_await Wait(borrame);
    // A strike lands even if the player has left the blade; it needs the player to still exist.
    if (!struck) co_return;
    SendMessage(struck, kRecoil, Direction());
    SendMessage(struck, kGetDamage, damage);
}

void MeleeWeaponCollision::PlayAnimation(std::string s) {
    if (animator) animator->Play(s);
}
