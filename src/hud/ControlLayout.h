#pragma once
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/input/Input.h"

class ControlStyle;

/// Lays the level's controls out for the way the player plays. While touch is in use, the two sticks are
/// drawn and the ability buttons stand in their arc around the aim stick, as the scene places them. With
/// keys, a controller or the mouse on the buttons, the sticks are not drawn (keys and pads still drive
/// them) and the ability buttons shrink into a row along the bottom edge, each naming its key or controller
/// button. A touch that lands off every button brings the touch layout back; a key, a controller button or
/// stick brings the row. The way of playing is kept from level to level (ControlStyle). It also asks for
/// the cursor: the crosshair while the mouse aims, none while keys or a pad play, the pointer when paused.
class ControlLayout : public Component {
    SF_COMPONENT(ControlLayout, Component)
public:
    Ref<GameObject> joystickL;             ///< the move stick
    Ref<GameObject> joystickR;             ///< the aim stick
    std::vector<Ref<GameObject>> buttons;  ///< the ability buttons in key order (locked ones are gone)
    float compactSize = 56;                ///< a button's width in the row, reference pixels
    float compactGap = 10;                 ///< space between two buttons of the row
    float compactMargin = 10;              ///< space below the row
    float hintSize = 26;                   ///< the key badge's width in the row

    void Update() override;
    static void Describe(ClassInfo<ControlLayout>& c);

    /// What the row shows for a button pressed by `hotkey` ("1".."6"): the bound key or pad button.
    std::string HintFor(const std::string& hotkey, bool pad) const;

private:
    struct Placement {
        GameObject* object = nullptr;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vec3 scale;
    };
    void Remember(GameObject* button);
    void Apply(bool touch, bool pad);
    void PlaceInRow(const Placement& home, int index, int count, bool pad);
    void ShowHint(GameObject* button, bool shown, bool pad, float rowScale);
    bool OnAnyButton(Vec2 point) const;
    CursorLook CursorFor(const ControlStyle& style);
    bool LevelOver();
    std::vector<Placement> homes_;
    Ref<GameObject> player_;
    bool applied_ = false;
    bool appliedTouch_ = false, appliedPad_ = false;
    size_t appliedCount_ = 0;
};
