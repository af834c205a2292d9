/*
 * Runs an ability button that switches a state on the player on and, after Duration seconds, off
 * again. AbilityON fills the cooldown and starts the effect and the count-down as independent
 * routines, so the state can end long before the button is ready. Both routines are started by the
 * names given in Describe.
 */
#include "abilities/VanishScript.h"

#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"

void VanishScript::Describe(ClassInfo<VanishScript>& c) {
    c.Field("CD", &VanishScript::CD);
    c.Field("CDMAX", &VanishScript::CDMAX);
    c.Field("Effect", &VanishScript::Effect);
    c.Field("Duration", &VanishScript::Duration);
    c.Field("player", &VanishScript::player);
    c.Field("shadowImage", &VanishScript::shadowImage);
    c.Method("AbilityON", &VanishScript::AbilityON);
    c.Routine("SpeedUpCoroutine", &VanishScript::SpeedUpCoroutine);
    c.Routine("AbilityCD", &VanishScript::AbilityCD);
}

void VanishScript::Start() {
    if (AbilityKit::DestroyIfLocked(*this, 5)) return;
    AbilityKit::FindPlayer(*this, player);
    CDMAX = 25;
}

void VanishScript::Update() {
    overlay_.Update(*this, shadowImage.get(), CD, CDMAX);
}

void VanishScript::AbilityON() {
    if (!AbilityKit::CanStart(*this, CD, player)) return;
    AbilityKit::Tell(*this, "AudioManager", "PowerUP");
    // CanStart is handed this same field, so it is set before anything else can ask for a second
    // start.
    CD = CDMAX;
    StartRoutine("SpeedUpCoroutine");
    StartRoutine("AbilityCD");
}

Routine VanishScript::SpeedUpCoroutine() {
    Ref<GameObject> effect = AbilityKit::SpawnEffect(*this, Effect.get(), player.get());
    SendMessage(player.get(), "SetVanish", true);
    co_await Wait(Duration);
    AbilityKit::StopEffect(effect.get());
    // Must follow each "SetVanish" true, as nothing else here clears the state on the player.
    SendMessage(player.get(), "SetVanish", false);
    co_await Wait(1);
    // The extra second lets the stopped effect fade before its object goes.
    if (effect) scene().Destroy(effect.get());
}

Routine VanishScript::AbilityCD() {
    return AbilityKit::CountDown(CD, CDMAX);
}
