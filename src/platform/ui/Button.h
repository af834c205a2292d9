#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

/// A pressable UI control in its UIRect. A press sends each configured named message to its target object
/// (one action per index of `targets`, `methods` and `arguments`). An argument "" sends no value, a
/// whole number sends an integer, anything else a string.
///
/// Touch and mouse press it on release: the finger goes down on the button (it shows pressed while the
/// finger stays over it) and the press happens when the finger lifts inside; sliding off cancels. Its
/// hotkey presses it at once when the key goes down. The UI system routes presses to the topmost
/// button only; a button that is not interactable, or disabled, swallows presses without acting.
class Button : public Component {
    SF_COMPONENT(Button, Component)
public:
    bool interactable = true;                     ///< false: presses are ignored and the button shows greyed
    std::vector<Ref<GameObject>> targets;         ///< objects receiving the press messages
    std::vector<std::string> methods;             ///< the method name for each target
    std::vector<std::string> arguments;           ///< optional argument for each target
    Color normalColor{1, 1, 1, 1};                ///< tint of the Image at rest
    Color pressedColor{0.75f, 0.75f, 0.75f, 1};   ///< tint while held
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};  ///< tint when not interactable
    std::string hotkey;                           ///< optional key that presses it ("1".."6", "Escape")

    /// Runs the press actions now (as a click would): nothing when not interactable or disabled.
    /// Warning: the receivers run inside this call and may deactivate or destroy this button.
    void Press();
    /// True while a finger, the mouse or its hotkey holds it down.
    bool held() const { return held_; }
    /// Called by the UI system when the press state changes.
    void SetHeld(bool held) { held_ = held; }
    /// True while keyboard or controller navigation rests on it (drawn with a frame).
    bool focused() const { return focused_; }
    /// Called by the UI system when navigation moves onto or off it.
    void SetFocused(bool on) { focused_ = on; }
    /// The tint the Image on this object is drawn with now (normal, pressed or disabled colour).
    Color CurrentTint() const;
    /// Adds a press action (code-built scenes and tests); `argument` as in `arguments`.
    void AddAction(GameObject* target, std::string method, std::string argument = "");

    /// The value a press sends for an argument text: none for "", an integer for a whole number, else the
    /// text.
    static Value ArgumentValue(const std::string& argument);

    static void Describe(ClassInfo<Button>& c);

private:
    bool held_ = false;
    bool focused_ = false;
};
