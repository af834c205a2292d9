#pragma once
#include <vector>

#include "level/BossFightWatch.h"
#include "platform/core/Core.h"

class BossHealthBar;
class CanvasGroup;

/// Keeps the HUD's panels from hiding what matters: while the player or the fighting boss is drawn under
/// a panel (or within `margin` pixels of it), that panel fades to `seeThroughAlpha`, and back once they
/// have moved on. The fade runs in game time, so a paused game holds it.
class PanelSeeThrough : public Component {
    SF_COMPONENT(PanelSeeThrough, Component)
public:
    std::vector<Ref<CanvasGroup>> panels;  ///< each faded on its own, by its object's rectangle
    float seeThroughAlpha = 0.3f;          ///< a panel's opacity while something is under it
    float fadeSeconds = 0.2f;              ///< game seconds for the whole fade either way
    float margin = 48;  ///< pixels around a panel that count as under it (a boss's half size)

    void Update() override;
    static void Describe(ClassInfo<PanelSeeThrough>& c);

    /// True while the player or the boss is under the panel.
    bool Covered(const CanvasGroup& panel);

private:
    void Watched();

    Ref<GameObject> player_;
    BossFightWatch watch_;
    Ref<BossHealthBar> bar_;
    Vec2 watched_[2];
    int watchedCount_ = 0;
};
