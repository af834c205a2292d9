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
    /// Magnification of the drawn picture: the screen shows orthographicSize / zoom of the world above and
    /// below its centre. The viewport stays the lens of orthographicSize, the reach the game counts as on
    /// screen (targeting), so a closer picture changes nothing in play.
    float zoom = 1;

    /// World point to viewport (0..1 across the visible screen, y up).
    Vec3 WorldToViewportPoint(Vec3 world) const;
    /// Viewport point back to the world (z kept).
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    /// World point to screen pixels of the reference view (y down), as drawn (zoom applied).
    Vec2 WorldToScreenPoint(Vec3 world) const;
    /// Screen pixels of the reference view (y down), as drawn, to the world.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    /// The lens rectangle's half width (the viewport's).
    float halfWidth() const { return orthographicSize * aspect; }
    /// Half the height of the world drawn on screen.
    float drawnHalfHeight() const { return orthographicSize / (zoom > 0 ? zoom : 1); }
    /// Half the width of the world drawn on screen: wider than the lens where the view is (ViewWidth).
    float drawnHalfWidth() const;

    /// The scene's main camera: the first active camera on an object tagged "MainCamera", else the first.
    static Camera* main(Scene& scene);

    static void Describe(ClassInfo<Camera>& c);
};
