#pragma once
#include "platform/core/Component.h"

/// A marker on the camera rig; the follow camera does the moving.
class CameraMovement : public Component {
    SF_COMPONENT(CameraMovement, Component)
public:
    static void Describe(ClassInfo<CameraMovement>&) {}
};
