#pragma once
#include "platform/core/Core.h"

/// The pause menu's home button: asks for confirmation, then abandons the level by killing the player.
class HomeButtonScript : public Component {
    SF_COMPONENT(HomeButtonScript, Component)
public:
    Ref<GameObject> PauseButton;
    Ref<GameObject> sure;
    bool sureFlag = false;

    void HomeFunction();
    void DesactiveSure();
    static void Describe(ClassInfo<HomeButtonScript>& c);

private:
    void Tint(Color c);
};
