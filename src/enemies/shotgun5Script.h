#pragma once
#include "platform/core/Component.h"

/// A shotgun shell of 5 enemy bullets (child objects fanned out by the template); at start it
/// hands its damage to each of them.
class shotgun5Script : public Component {
    SF_COMPONENT(shotgun5Script, Component)
public:
    Ref<GameObject> bullet1;  ///< child bullet 1
    Ref<GameObject> bullet2;  ///< child bullet 2
    Ref<GameObject> bullet3;  ///< child bullet 3
    Ref<GameObject> bullet4;  ///< child bullet 4
    Ref<GameObject> bullet5;  ///< child bullet 5
    float damage = 0;         ///< set by the launcher

    void Start() override;

    static void Describe(ClassInfo<shotgun5Script>& c);
};
