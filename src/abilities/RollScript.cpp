/*
 * Turns a press into a short dash: the guard is checked, sound and camera are told, the cooldown
 * is filled and two routines start. One speeds the player up and undoes each effect at its own
 * time, the other counts the cooldown down. The dash ends long before the cooldown does, so a new
 * press finds the player back at normal speed.
 */
#include "abilities/RollScript.h"

#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"

void RollScript::Describe(ClassInfo<RollScript>& c) {
    c.Field("fireRateUpCD", &RollScript::fireRateUpCD).Range(range::kDuration);
    c.Field("fireRateUpCDMAX", &RollScript::fireRateUpCDMAX).Range(range::kDuration);
    c.Field("SpeedEffect", &RollScript::SpeedEffect);
    c.Field("fireRateDuration", &RollScript::fireRateDuration).Range(range::kDuration);
    c.Field("player", &RollScript::player);
    c.Field("shadowImage", &RollScript::shadowImage);
    c.Method("SpeedUp", &RollScript::SpeedUp);
    c.Routine("SpeedUpCoroutine", &RollScript::SpeedUpCoroutine);
    c.Routine("SpeedCD", &RollScript::SpeedCD);
}

void RollScript::Start() {
    if (AbilityKit::DestroyIfLocked(*this, 1)) return;
    AbilityKit::FindPlayer(*this, player);
    // Both values replace whatever the header or the scene data gave, so tuning the dash or its
    // cooldown means changing them here.
    fireRateDuration = 0.1f;
    fireRateUpCDMAX = 3;
}

void RollScript::Update() {
    overlay_.Update(*this, shadowImage.get(), fireRateUpCD, fireRateUpCDMAX);
}

void RollScript::SpeedUp() {
    if (!AbilityKit::CanStart(*this, fireRateUpCD, player)) return;
    AbilityKit::Tell(*this, "AudioManager", "dashh");
    AbilityKit::Tell(*this, "Main Camera", "SetAberation", true);
    AbilityKit::Tell(*this, "Main Camera", "SetAberationValue");
    fireRateUpCD = fireRateUpCDMAX;
    StartRoutine("SpeedUpCoroutine");
    StartRoutine("SpeedCD");
}

Routine RollScript::SpeedUpCoroutine() {
    Ref<GameObject> effect = AbilityKit::SpawnEffect(*this, SpeedEffect.get(), player.get());
    SendMessage(player.get(), "SpeedUp", 5);
    // A press is handled before the frame's updates, so this frame already walks fast: the speed-up ends
    // one frame short of its length, after the last update that falls within it (three frames for 0.1 s).
    co_await Wait(fireRateDuration - time().deltaTime);
    AbilityKit::StopEffect(effect.get());
    SendMessage(player.get(), "SpeedRecover");
    // The camera effect outlasts the dash by 0.25 s, and the trail copy is kept for 0.25 + 0.75 =
    // 1 s after it.
    co_await Wait(0.25f);
    AbilityKit::Tell(*this, "Main Camera", "SetAberation", false);
    co_await Wait(0.75f);
    if (effect) scene().Destroy(effect.get(), 10);
}

Routine RollScript::SpeedCD() {
    // With the maximum of 3 this takes 30 steps of 0.1 s; the last value must be exactly 0, or
    // CanStart would keep refusing.
    return AbilityKit::CountDown(fireRateUpCD, fireRateUpCDMAX);
}
