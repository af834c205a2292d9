/*
 * Raises a short-lived shield on the player at a button press and then makes the button wait.
 * AbilityON checks CD, refills it, calls Ability for the shield and starts AbilityCD, while Update
 * refreshes the overlay from the same CD. With the values set here, a 1.5 s shield leaves 8.5 s of
 * the 10 s cooldown uncovered.
 */
#include "abilities/parryButtonScript.h"

#include "platform/ui/Image.h"

void parryButtonScript::Describe(ClassInfo<parryButtonScript>& c) {
    c.Field("CD", &parryButtonScript::CD).Range(range::kDuration);
    c.Field("CDMAX", &parryButtonScript::CDMAX).Range(range::kDuration);
    c.Field("Duration", &parryButtonScript::Duration).Range(range::kDuration);
    c.Field("player", &parryButtonScript::player);
    c.Field("shadowImage", &parryButtonScript::shadowImage);
    c.Field("parryPrefab", &parryButtonScript::parryPrefab);
    c.Method("AbilityON", &parryButtonScript::AbilityON);
    c.Method("Ability", &parryButtonScript::Ability);
    c.Routine("AbilityCD", &parryButtonScript::AbilityCD);
}

void parryButtonScript::Start() {
    if (AbilityKit::DestroyIfLocked(*this, 3)) return;
    AbilityKit::FindPlayer(*this, player);
    CDMAX = 10;
}

void parryButtonScript::Update() {
    overlay_.Update(*this, shadowImage.get(), CD, CDMAX);
}

void parryButtonScript::AbilityON() {
    if (!AbilityKit::CanStart(*this, CD, player)) return;
    CD = CDMAX;
    Ability();
    StartRoutine("AbilityCD");
}

// Also registered by name; a call that way raises a shield without checking or touching CD.
void parryButtonScript::Ability() {
    AbilityKit::Tell(*this, "AudioManager", "parryShieldd");
    if (!parryPrefab || !player) return;
    GameObject* shield = scene().Instantiate(*parryPrefab, player->position(), 0);
    // As the player's child, the shield moves along with the player.
    shield->SetParent(player.get(), true);
    scene().Destroy(shield, kShieldSeconds);
}

Routine parryButtonScript::AbilityCD() {
    return AbilityKit::CountDown(CD, CDMAX);
}
