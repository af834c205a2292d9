/*
 * Runs a timed button ability that spins the player's weapon and fires at each step. A press goes
 * through AbilityON, which fills CD and starts two routines side by side: AbilityCoroutine drives
 * the spin through FireStep, while AbilityCD handles the cooldown. The spin depends on Start
 * having looked up the player and on the delayed setWeapon having looked up the weapon.
 */
#include "abilities/allDirectionsScript.h"

#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "player/WeaponController.h"

void allDirectionsScript::Describe(ClassInfo<allDirectionsScript>& c) {
    c.Field("CD", &allDirectionsScript::CD).Range(range::kDuration);
    c.Field("CDMAX", &allDirectionsScript::CDMAX).Range(range::kDuration);
    c.Field("Effect", &allDirectionsScript::Effect);
    c.Field("player", &allDirectionsScript::player);
    c.Field("shadowImage", &allDirectionsScript::shadowImage);
    c.Field("weapon", &allDirectionsScript::weapon);
    c.Field("level", &allDirectionsScript::level).Range(range::kLevel);
    c.Method("AbilityON", &allDirectionsScript::AbilityON);
    c.Method("setWeapon", &allDirectionsScript::setWeapon);
    c.Routine("AbilityCoroutine", &allDirectionsScript::AbilityCoroutine);
    c.Routine("AbilityCD", &allDirectionsScript::AbilityCD);
}

void allDirectionsScript::Start() {
    if (AbilityKit::DestroyIfLocked(*this, 6)) return;
    AbilityKit::FindPlayer(*this, player);
    CDMAX = 15;
    Invoke("setWeapon", 0.01f);
}

void allDirectionsScript::Update() {
    overlay_.Update(*this, shadowImage.get(), CD, CDMAX);
}

void allDirectionsScript::setWeapon() {
    weapon = AbilityKit::WeaponOf(player);
}

void allDirectionsScript::AbilityON() {
    if (!AbilityKit::CanStart(*this, CD, player)) return;
    AbilityKit::Tell(*this, "AudioManager", "PowerUP");
    AbilityKit::Tell(*this, "Main Camera", "SetAberation", true);
    // CD is filled before the routines start, so a second press right away already brings a
    // running cooldown to CanStart.
    CD = CDMAX;
    StartRoutine("AbilityCoroutine");
    StartRoutine("AbilityCD");
}

// One step of the spin: turn 10 degrees further and fire whatever the weapon's cooldown says.
void allDirectionsScript::FireStep(float step) {
    GameObject* w = weapon.get();
    SendMessage(w, "IncreaseRotate", step);
    if (auto* wc = w ? w->GetComponent<WeaponController>() : nullptr) wc->cooldown = 0;
    SendMessage(w, "Shoot");
    SendMessage(w, "KeepWeapon");
}

Routine allDirectionsScript::AbilityCoroutine() {
    Ref<GameObject> effect = AbilityKit::SpawnEffect(*this, Effect.get(), player.get());
    SendMessage(player.get(), "SetAllDirections", true);
    // The roll is 0 or 1, giving (0 - 0.5) * 2 = -1 or (1 - 0.5) * 2 = 1: a random direction for
    // the whole spin.
    const float sign = (static_cast<float>(random().Range(0, 1)) - 0.5f) * 2;
    auto* wc = weapon ? weapon->GetComponent<WeaponController>() : nullptr;
    // wc is a raw pointer, so it is used only before the first wait; FireStep looks the controller
    // up again at each step.
    const float startAngle = wc && wc->rb ? wc->rb->rotation() : 0.0f;
    const int shots = level * 37;
    for (int i = 0; i < shots; ++i) {
        FireStep(sign * 10);
        // The wait shrinks as the shots grow: level 2 makes 74 shots 0.025 s apart, still 1.85 s
        // in all.
        co_await Wait(0.05f / static_cast<float>(level));
    }
    AbilityKit::StopEffect(effect.get());
    // 37 steps cover 370 degrees, so the spin ends 10 degrees per level past its start and the
    // weapon has to be set back.
    SendMessage(weapon.get(), "Rotate", startAngle);
    AbilityKit::Tell(*this, "Main Camera", "SetAberation", false);
    co_await Wait(1);
    SendMessage(player.get(), "SetAllDirections", false);
    if (effect) scene().Destroy(effect.get());
}

Routine allDirectionsScript::AbilityCD() {
    return AbilityKit::CountDown(CD, CDMAX);
}
