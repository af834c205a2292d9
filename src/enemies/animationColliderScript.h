#pragma once
#include "platform/core/Component.h"

/// Found on some weapon templates; it reacts to nothing (its trigger handler only looks at the tag).
class animationColliderScript : public Component {
    SF_COMPONENT(animationColliderScript, Component)
public:
    Ref<GameObject> knife;  ///< the knife object, unused

    void OnTriggerEnter2D(Collider2D& other) override;

    static void Describe(ClassInfo<animationColliderScript>& c);
};
