#pragma once
#include "platform/core/Component.h"

class Scene;

/// An orthographic camera looking down the z axis at its object's position.
class Camera : public Component {
    SF_COMPONENT(Camera, Component)
public:
    float orthographicSize = 10;                    ///< half the visible height, world units
    Color backgroundColor{0.08f, 0.08f, 0.12f, 1};  ///< clear colour
    float aspect = 16.0f / 9.0f;                    ///< width over height of the view

    /// World point to viewport (0..1 across the visible screen, y up).
    Vec3 WorldToViewportPoint(Vec3 world) const;
    /// Viewport point back to the world (z kept).
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    /// World point to screen pixels of the 1280 x 720 view (y down).
    Vec2 WorldToScreenPoint(Vec3 world) const;
    /// Screen pixels of the 1280 x 720 view (y down) to the world.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    /// The visible world rectangle's half width.
    float halfWidth() const { return orthographicSize * aspect; }

    /// The scene's main camera: the first active camera on an object tagged "MainCamera", else the first.
    static Camera* main(Scene& scene);

    static void Describe(ClassInfo<Camera>& c);
};
