#pragma once
#include "platform/core/Core.h"

/// Shows the boss health bar when a boss is made and starts it full.
class activeBossBar : public Component {
    SF_COMPONENT(activeBossBar, Component)
public:
    Ref<GameObject> bossHealthBar;

    void ActiveBar(int maxHealth);
    static void Describe(ClassInfo<activeBossBar>& c);
};
