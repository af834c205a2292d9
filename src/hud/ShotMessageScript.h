#pragma once
#include "platform/core/Core.h"

/// While `flag` is set, sends "Shoot" to `shooter` every 10 frames.
class ShotMessageScript : public Component {
    SF_COMPONENT(ShotMessageScript, Component)
public:
    bool flag = false;
    Ref<GameObject> shooter;
    int cont = 0;  ///< frame counter; "Shoot" goes out when it was exactly 9

    void Update() override;
    static void Describe(ClassInfo<ShotMessageScript>& c);
};
