#pragma once
#include <vector>

#include "platform/core/Core.h"

/// The pause button: freezes game time and physics, shows the pause menu and hides the joysticks;
/// refuses during the first 2 s of a level, after the level end and after the player's death.
class PauseScript : public Component {
    SF_COMPONENT(PauseScript, Component)
public:
    Ref<GameObject> pauseMenuUI;
    Ref<GameObject> stick1;
    Ref<GameObject> stick2;
    float normalFixedValue = 0;

    void Start() override;
    void Activarse();
    void PauseFuncion();
    /// True once pausing is allowed.
    bool allowed() const { return activado; }
    /// Whether the game is paused: one flag for every pause button, kept by the engine across scenes.
    bool GameIsPaused() const { return engine().gameIsPaused(); }
    static void Describe(ClassInfo<PauseScript>& c);

private:
    bool PlayerCanPause() const;
    void Pause();
    void Resume();
    void ShowSticks(bool on);
    std::vector<Ref<GameObject>> allEnemies;
    bool activado = false;
};
