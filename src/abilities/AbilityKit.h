#pragma once
#include "platform/core/Core.h"

class Image;
class ParticleSystem;
class PlayerController;

/// The steps the six ability buttons share: the unlock test, the press guard, the cooldown count-down,
/// the effect copy on the player and the button's dark overlay with its ready cue.
namespace AbilityKit {

/// Destroys the button's object when the level that unlocks it has not been won; true when it did.
bool DestroyIfLocked(Component& self, int unlockLevel);
/// Takes the scene's "Player" when the scene left the player reference empty (the level HUD template,
/// shared by every level, cannot name an object outside itself).
void FindPlayer(Component& self, Ref<GameObject>& player);
/// The player's controller, or null.
PlayerController* ControllerOf(const Ref<GameObject>& player);
/// The press guard: the game runs (time scale not 0), the cooldown is exactly 0 and the player lives.
bool CanStart(const Component& self, float cooldownLeft, const Ref<GameObject>& player);
/// Counts `left` down by 0.1 every 0.1 s of game time, full × 10 steps, then sets it to exactly 0.
Routine CountDown(float& left, const float& full);
/// Copies an effect template onto the player as its child (null when either is missing).
GameObject* SpawnEffect(Component& self, ParticleSystem* effect, GameObject* player);
/// Stops the emission of an effect copy (its living particles finish their lives).
void StopEffect(GameObject* effectCopy);
/// The player's weapon copy, as the player built it.
GameObject* WeaponOf(const Ref<GameObject>& player);
/// Sends a named message to the scene object of that name (nothing when it is missing).
void Tell(Component& self, const char* objectName, Msg message, const Value& value = {});

/// The button's cooldown overlay: its fill follows the cooldown left, and when the cooldown runs out the
/// overlay flashes white for a moment and "AudioManager" is told "AbilityReady" (a soft blip), so a ready
/// ability is noticed without looking away from the fight.
class Overlay {
public:
    /// Updates the overlay of `self`'s button for this frame.
    void Update(Component& self, Image* shadow, float left, float full);
    /// Seconds of the ready flash still to show.
    float cueLeft() const { return cue_; }

    static constexpr float kCueSeconds = 0.35f;

private:
    float cue_ = 0;
    bool cooling_ = false;
    bool colourKnown_ = false;
    Color dark_;
};

}  // namespace AbilityKit
