/*
 * Switches a mode on the player on and off by message, while a second routine counts the cooldown.
 * AbilityON starts both, and the player itself carries out the life steal.
 */
#include "abilities/LifeStealScript.h"

#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"

void LifeStealScript::Describe(ClassInfo<LifeStealScript>& c) {
    c.Field("CD", &LifeStealScript::CD);
    c.Field("CDMAX", &LifeStealScript::CDMAX);
    c.Field("Effect", &LifeStealScript::Effect);
    c.Field("Duration", &LifeStealScript::Duration);
    c.Field("player", &LifeStealScript::player);
    c.Field("shadowImage", &LifeStealScript::shadowImage);
    c.Method("AbilityON", &LifeStealScript::AbilityON);
    c.Routine("SpeedUpCoroutine", &LifeStealScript::SpeedUpCoroutine);
    c.Routine("AbilityCD", &LifeStealScript::AbilityCD);
}

void LifeStealScript::Start() {
    if (AbilityKit::DestroyIfLocked(*this, 4)) return;
    AbilityKit::FindPlayer(*this, player);
    // These two lines override both the defaults in the header and values loaded through Describe,
    // so tuning has to happen here.
    Duration = 5;
    CDMAX = 15;
}

void LifeStealScript::Update() {
    overlay_.Update(*this, shadowImage.get(), CD, CDMAX);
}

// Life steal makes no sound of its own: the orbs it brings are the feedback.
void LifeStealScript::AbilityON() {
    if (!AbilityKit::CanStart(*this, CD, player)) return;
    CD = CDMAX;
    StartRoutine("SpeedUpCoroutine");
    StartRoutine("AbilityCD");
}

Routine LifeStealScript::SpeedUpCoroutine() {
    Ref<GameObject> effect = AbilityKit::SpawnEffect(*this, Effect.get(), player.get());
    SendMessage(player.get(), "SetLifeSteal", true);
    // The mode ends after 5 s of a 15 s cooldown, so the message that turns it off cannot cut
    // short a later press.
    co_await Wait(Duration);
    AbilityKit::StopEffect(effect.get());
    SendMessage(player.get(), "SetLifeSteal", false);
    // The stopped copy stays one more second so that its last particles can fade before it is
    // destroyed.
    co_await Wait(1);
    if (effect) scene().Destroy(effect.get());
}

Routine LifeStealScript::AbilityCD() {
    return AbilityKit::CountDown(CD, CDMAX);
}
