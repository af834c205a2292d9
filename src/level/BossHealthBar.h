#pragma once
#include <string>

#include "platform/core/Core.h"

class Slider;
class UIText;

/// The boss health bar: starts full on "GetStarted" and follows its boss's health every frame, never
/// showing a negative value; it removes itself once the boss is gone. A boss with another form to come
/// (nextFormText) says so on the bar between its fall and the next form's arrival.
class BossHealthBar : public Component {
    SF_COMPONENT(BossHealthBar, Component)
public:
    bool isLVL7 = false;
    Ref<Slider> slider;
    Ref<GameObject> boss;
    std::string BossName;
    Ref<UIText> label;  ///< the bar's caption
    std::string
        nextFormText;  ///< shown on the caption while a fallen boss that comes back is still on screen

    void Start() override;
    void Update() override;
    void GetStarted(int maxHealth);
    void SetMaxHealth(int health);
    void SetHealth(int health);
    static void Describe(ClassInfo<BossHealthBar>& c);

    /// True while the bar is shown and its boss still has health: the boss fight is on.
    bool FightOn() const;

private:
    float BossHealth() const;
    void Caption(bool fallen);
    std::string caption_;  // the caption as the scene wrote it
    bool captionKept_ = false;
};
