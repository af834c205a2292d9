/*
 * Runs a timed player mode from the settings that a subclass returns from mode(). Start copies the
 * timings into fields; a press then fills CD and starts two independent routines, one switching
 * the mode on and off, the other bringing CD back to 0. The press guard and the overlay both read
 * CD.
 */
#include "abilities/ModeAbility.h"

#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"

void ModeAbility::Describe(ClassInfo<ModeAbility>& c) {
    c.Field("CD", &ModeAbility::CD).Range(range::kDuration);
    c.Field("CDMAX", &ModeAbility::CDMAX).Range(range::kDuration);
    c.Field("Effect", &ModeAbility::Effect);
    c.Field("Duration", &ModeAbility::Duration).Range(range::kDuration);
    c.Field("player", &ModeAbility::player);
    c.Field("shadowImage", &ModeAbility::shadowImage);
    c.Method("AbilityON", &ModeAbility::AbilityON);
    c.Routine("SpeedUpCoroutine", &ModeAbility::SpeedUpCoroutine);
    c.Routine("AbilityCD", &ModeAbility::AbilityCD);
}

void ModeAbility::Start() {
    const Mode m = mode();
    if (AbilityKit::DestroyIfLocked(*this, m.unlockLevel)) return;
    AbilityKit::FindPlayer(*this, player);
    if (m.duration > 0) Duration = m.duration;
    // Unlike Duration, this is overwritten even when the subclass leaves cooldown at 0, so a CDMAX
    // set from data does not last.
    CDMAX = m.cooldown;
}

void ModeAbility::Update() {
    overlay_.Update(*this, shadowImage.get(), CD, CDMAX);
}

void ModeAbility::AbilityON() {
    if (!AbilityKit::CanStart(*this, CD, player)) return;
    if (const char* sound = mode().pressSound) AbilityKit::Tell(*this, "AudioManager", sound);
    CD = CDMAX;
    StartRoutine("SpeedUpCoroutine");
    StartRoutine("AbilityCD");
}

Routine ModeAbility::SpeedUpCoroutine() {
    const char* onOff = mode().playerSwitch;
    Ref<GameObject> effect = AbilityKit::SpawnEffect(*this, Effect.get(), player.get());
    SendMessage(player.get(), onOff, true);
    co_await Wait(Duration);
    AbilityKit::StopEffect(effect.get());
    SendMessage(player.get(), onOff, false);
    // For life steal the mode ends at 5 s and the copy goes at 6 s, giving its last particles a
    // second to finish.
    co_await Wait(1);
    if (effect) scene().Destroy(effect.get());
}

Routine ModeAbility::AbilityCD() {
    return AbilityKit::CountDown(CD, CDMAX);
}
