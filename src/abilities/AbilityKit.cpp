/*
 * Ties press, count-down and overlay together through one number, the cooldown left, which the
 * ability component owns. CanStart demands 0, the ability then sets the full value, CountDown
 * brings it back to 0, and Overlay takes that return as its cue. Only Overlay keeps state of its
 * own between calls.
 */
#include "abilities/AbilityKit.h"

#include <algorithm>

#include "platform/core/SettingsStore.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "player/PlayerController.h"
#include "progress/GameKeys.h"

namespace AbilityKit {

// On true the object is on its way out, so a caller's Start should return at once.
bool DestroyIfLocked(Component& self, int unlockLevel) {
    if (self.settings().GetInt(GameKeys::Kill(unlockLevel)) != 0) return false;
    self.scene().Destroy(self.gameObject());
    return true;
}

void FindPlayer(Component& self, Ref<GameObject>& player) {
    if (!player) player = self.scene().Find("Player");
}

PlayerController* ControllerOf(const Ref<GameObject>& player) {
    return player ? player->GetComponent<PlayerController>() : nullptr;
}

bool CanStart(const Component& self, float cooldownLeft, const Ref<GameObject>& player) {
    if (self.time().timeScale == 0) return false;
    if (cooldownLeft != 0) return false;
    const PlayerController* pc = ControllerOf(player);
    return pc && pc->health > 0;
}

Routine CountDown(float& left, const float& full) {
    // A full of 0.25 takes three steps, as 2 is still below 2.5. Both parameters are references
    // read again after each wait, so the fields behind them must outlive the routine.
    for (int i = 0; static_cast<float>(i) < full * 10; ++i) {
        left -= 0.1f;
        co_await Wait(0.1f);
    }
    // Repeated subtraction of 0.1 leaves a rounding error, and CanStart compares with exactly 0.
    left = 0;
}

GameObject* SpawnEffect(Component& self, ParticleSystem* effect, GameObject* player) {
    if (!effect || !effect->gameObject() || !player) return nullptr;
    const Vec3 at = player->position();
    GameObject* copy = self.scene().Instantiate(*effect->gameObject(), at, 0);
    copy->SetParent(player, true);
    copy->SetPosition(at);
    return copy;
}

void StopEffect(GameObject* effectCopy) {
    if (!effectCopy) return;
    for (ParticleSystem* ps : effectCopy->GetComponentsInChildren<ParticleSystem>()) ps->Stop();
}

GameObject* WeaponOf(const Ref<GameObject>& player) {
    const PlayerController* pc = ControllerOf(player);
    return pc ? pc->weapon.get() : nullptr;
}

void Tell(Component& self, const char* objectName, Msg message, const Value& value) {
    self.SendMessage(self.scene().Find(objectName), message, value);
}

void Overlay::Update(Component& self, Image* shadow, float left, float full) {
    if (!shadow) return;
    // The normal colour must be saved before the first flash overwrites it.
    if (!colourKnown_) {
        dark_ = shadow->color;
        colourKnown_ = true;
    }
    const bool cooling = left != 0;
    // This holds for one frame per cooldown, and not at scene start, as cooling_ begins false.
    if (cooling_ && !cooling) {
        cue_ = kCueSeconds;
        Tell(self, "AudioManager", "AbilityReady");
    }
    cooling_ = cooling;
    if (cue_ > 0) {
        // The flash: the whole button lights up and fades back to its picture.
        shadow->fillAmount = 1;
        shadow->color = Color{1, 1, 1, 0.75f * cue_ / kCueSeconds};
        cue_ = std::max(0.0f, cue_ - self.time().deltaTime);
        return;
    }
    shadow->color = dark_;
    // 5 s left of 20 fill a quarter; a full of 0 would otherwise divide by zero.
    shadow->fillAmount = full > 0 ? left / full : 0;
}

}  // namespace AbilityKit
