#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/render/RenderTypes.h"

/// An on-screen joystick in its UIRect. A floating one recentres where a touch begins inside its area;
/// a fixed one stays put. Keyboard and gamepad drive it too: the "move" stick from WASD / left stick,
/// the "aim" stick from the arrow keys / right stick.
///
/// Readings: the raw deflection is clamped to length 1; a deflection of length deadZone or less reads 0
/// and above it the length is rescaled so that values start from 0 at the dead zone's edge. A snapped
/// axis reads -1, 0 or 1: 0 when the deflection points within 22.5 degrees of the other axis, else its
/// sign, so snapping both axes gives eight directions.
class Joystick : public Component {
    SF_COMPONENT(Joystick, Component)
public:
    bool floating = false;  ///< recentres at the touch
    int role = 0;           ///< 0 move (WASD, left stick), 1 aim (arrows, right stick)
    float handleRange = 1;  ///< knob travel as a fraction of the base radius
    float deadZone = 0;     ///< deflection below this reads 0
    bool snapX = false;     ///< horizontal value snaps to -1, 0 or 1
    bool snapY = false;     ///< vertical value snaps to -1, 0 or 1
    float baseSize = 0;     ///< diameter of the base, reference pixels (0: the smaller side of the rectangle)
    std::string baseSprite = "joystick_base";  ///< sprite of the base ("" or unknown: drawn as a ring)
    std::string knobSprite = "joystick_knob";  ///< sprite of the knob ("" or unknown: drawn as a disc)
    bool drawn = true;  ///< false: nothing is drawn, while touches, keys and pads still drive it

    /// Horizontal value -1..1 after dead zone and snapping.
    float Horizontal() const;
    /// Vertical value -1..1 after dead zone and snapping (up is positive).
    float Vertical() const;
    /// The raw deflection -1..1 per axis before snapping.
    Vec2 rawInput() const { return input_; }
    /// The control's rectangle in view pixels (y down).
    RectF ScreenRect() const;
    /// Sets the raw deflection (the input system and the autopilot call it); clamped to length 1.
    void SetInput(Vec2 v);
    /// The knob's centre offset for drawing, view pixels.
    Vec2 handleOffset() const;
    /// Where a floating stick's base sits now, view pixels (its rect centre when not held).
    Vec2 baseCenter() const;
    /// Used by the input system when a touch takes or releases the stick.
    void SetBaseCenter(Vec2 c) { baseCenter_ = c; }
    /// Radius of the base, view pixels: a deflection of 1 is a touch this far from the base centre.
    float baseRadius() const;
    /// The touch id holding the stick, or -1.
    int pointerId = -1;

    static void Describe(ClassInfo<Joystick>& c);

private:
    float Snap(float v, bool horizontal) const;
    Vec2 Effective() const;
    Vec2 input_;
    Vec2 baseCenter_;
};
