#pragma once
#include "level/BossFightWatch.h"
#include "platform/core/Core.h"

class BossHealthBar;
class Camera;

/// On the main camera of a level: while a boss fight is on (a boss bar shown and its boss alive) the
/// camera's zoom eases from the scene's value toward `bossZoom`, so more of the arena is drawn around
/// the player and the boss, and back once the fight is over. The lens (what the game counts as on
/// screen) is left alone, and so are the follow and the shake, which move the camera, not its zoom.
/// The ease runs in game time: it holds still while the game is paused.
class BossFightZoom : public Component {
    SF_COMPONENT(BossFightZoom, Component)
public:
    Ref<Camera> camera;  ///< the camera eased (its own object's when unset)
    float bossZoom = 1;  ///< the zoom during a boss fight (1: the lens as it is)
    float seconds = 1;   ///< game seconds the ease takes either way
    /// The fight widens the view only while the boss is within this many world units of the camera (0:
    /// wherever it is), so a boss waiting far off in its own room leaves the waves drawn close.
    float reach = 0;

    void Start() override;
    void Update() override;
    static void Describe(ClassInfo<BossFightZoom>& c);

    /// The zoom `progress` (0: the scene's, 1: the fight's) of the way between them, eased in and out.
    static float Eased(float sceneZoom, float fightZoom, float progress);
    /// How far the ease has gone toward the fight's zoom, 0 to 1.
    float progress() const { return progress_; }
    /// The zoom the scene gave the camera.
    float sceneZoom() const { return sceneZoom_; }

private:
    bool FightOn();

    BossFightWatch watch_;
    Ref<BossHealthBar> bar_;
    float sceneZoom_ = 1;
    float progress_ = 0;
};
