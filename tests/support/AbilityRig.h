#pragma once
#include <memory>
#include <string>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "player/PlayerController.h"
#include "player/WeaponController.h"
#include "support/PlayerTestKit.h"
#include "support/TestWorld.h"

/// A level around the ability buttons: the player with a real controller and weapon (its shots are copies
/// of the template "Shot"), "Main Camera", "AudioManager", an effect template "Glow" and the shield template
/// "Parry Shield". Levels 1..6 count as won unless a test clears their keys before the first frame.
/// Messages are logged.
class AbilityRig {
public:
    explicit AbilityRig(bool physics = false);

    /// Adds a button object holding ability T, with its player, overlay (child "Shadow") and effect set.
    template <class T>
    T* AddButton(const std::string& name) {
        GameObject* button = w.Create(name);
        GameObject* shadow = w.Create("Shadow", {}, button);
        auto* image = shadow->AddComponent<Image>();
        image->color = Color{0, 0, 0, 0.6f};
        T* ability = button->AddComponent<T>();
        ability->player = player;
        ability->shadowImage = image;
        SetEffect(*ability);
        return ability;
    }
    /// Runs the first frame (every start-up) and the weapon look-up 0.01 s later.
    void Start() { w.Frames(2); }
    /// The player's weapon copy (after Start).
    WeaponController* weapon() const;
    /// Shots fired so far that are still in the scene.
    int Shots() const;
    /// Live (not leaving) objects of that name.
    int CountLive(const std::string& name) const;
    /// Writes a level key before the first frame.
    void SetWon(int level, bool won);

    TestWorld w;
    PlayerServices services;
    std::unique_ptr<PlayerMessageLog> log;
    GameObject* player = nullptr;
    PlayerController* pc = nullptr;
    GameObject* shotTemplate = nullptr;
    GameObject* weaponTemplate = nullptr;
    ParticleSystem* glow = nullptr;  ///< the effect template's particles
    GameObject* shieldTemplate = nullptr;

private:
    template <class T>
    void SetEffect(T& ability) {
        if constexpr (requires { ability.Effect; }) ability.Effect = glow;
        if constexpr (requires { ability.SpeedEffect; }) ability.SpeedEffect = glow;
        if constexpr (requires { ability.fireRateEffect; }) ability.fireRateEffect = glow;
        if constexpr (requires { ability.parryPrefab; }) ability.parryPrefab = shieldTemplate;
    }
};
