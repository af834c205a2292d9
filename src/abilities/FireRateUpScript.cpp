/*
 * Handles a press of the fire-rate button by filling the cooldown and starting two routines side
 * by side. One boosts the weapon and shows the glow, the other brings the cooldown back to 0. The
 * cooldown field links them: the press guard tests it, the count-down lowers it and the overlay
 * draws it.
 */
#include "abilities/FireRateUpScript.h"

#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"

void FireRateUpScript::Describe(ClassInfo<FireRateUpScript>& c) {
    c.Field("fireRateUpCD", &FireRateUpScript::fireRateUpCD).Range(range::kDuration);
    c.Field("fireRateUpCDMAX", &FireRateUpScript::fireRateUpCDMAX).Range(range::kDuration);
    c.Field("fireRateEffect", &FireRateUpScript::fireRateEffect);
    c.Field("fireRateDuration", &FireRateUpScript::fireRateDuration).Range(range::kDuration);
    c.Field("weapon", &FireRateUpScript::weapon);
    c.Field("player", &FireRateUpScript::player);
    c.Field("shadowImage", &FireRateUpScript::shadowImage);
    c.Field("rapidisimo", &FireRateUpScript::rapidisimo);
    c.Method("FireRateUp", &FireRateUpScript::FireRateUp);
    c.Method("setWeapon", &FireRateUpScript::setWeapon);
    c.Routine("FireRateUpCoroutine", &FireRateUpScript::FireRateUpCoroutine);
    c.Routine("FireRateCD", &FireRateUpScript::FireRateCD);
}

void FireRateUpScript::Start() {
    if (AbilityKit::DestroyIfLocked(*this, 2)) return;
    AbilityKit::FindPlayer(*this, player);
    // WeaponOf returns the copy that the player itself builds, so the lookup waits a moment
    // instead of relying on the player having started first.
    Invoke("setWeapon", 0.01f);
}

void FireRateUpScript::Update() {
    overlay_.Update(*this, shadowImage.get(), fireRateUpCD, fireRateUpCDMAX);
}

void FireRateUpScript::setWeapon() {
    weapon = AbilityKit::WeaponOf(player);
}

void FireRateUpScript::FireRateUp() {
    if (!AbilityKit::CanStart(*this, fireRateUpCD, player)) return;
    AbilityKit::Tell(*this, "AudioManager", "PowerUP");
    AbilityKit::Tell(*this, "Main Camera", "SetAberation", true);
    // From here CanStart refuses further presses, since it needs exactly 0.
    fireRateUpCD = fireRateUpCDMAX;
    StartRoutine("FireRateUpCoroutine");
    StartRoutine("FireRateCD");
    rapidisimo = true;
}

Routine FireRateUpScript::FireRateUpCoroutine() {
    Ref<GameObject> effect = AbilityKit::SpawnEffect(*this, fireRateEffect.get(), player.get());
    SendMessage(weapon.get(), "FireRateUp", 3);
    // With the default duration of 5, emission stops after 2.5 s and the copy goes at 3.5 s, which
    // is also when rapidisimo clears.
    co_await Wait(fireRateDuration * 0.5f);
    AbilityKit::StopEffect(effect.get());
    AbilityKit::Tell(*this, "Main Camera", "SetAberation", false);
    co_await Wait(1);
    rapidisimo = false;
    // SpawnEffect gives null without a template or a player, so the copy may not exist.
    if (effect) scene().Destroy(effect.get());
}

Routine FireRateUpScript::FireRateCD() {
    return AbilityKit::CountDown(fireRateUpCD, fireRateUpCDMAX);
}
