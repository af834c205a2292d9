#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

/// The key Return reads as while Alt is held: the window's fullscreen toggle, never a button's Return.
inline constexpr const char* kFullscreenChord = "alt+return";

/// One finger (or the mouse acting as one), in view pixels of the 1280 x 720 reference view, y down.
struct Touch {
    int id = 0;     ///< stable while the finger stays down
    Vec2 position;  ///< view pixels
    int phase = 0;  ///< 0 began, 1 moved or stationary, 2 ended (reported for one frame)
};

/// What the player does this frame, sampled at the start of the frame. Real devices fill it through
/// the input system; tests and the autopilot write it directly. An engine-wide service.
class Input {
public:
    /// Number of touches this frame.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// The touch at an index, in the order the device reports them.
    const Touch& GetTouch(int i) const { return touches_[static_cast<size_t>(i)]; }
    /// All touches.
    const std::vector<Touch>& touches() const { return touches_; }
    /// True while a key is held ("w", "space", "escape", "1", "f12", ...: SDL key names in lower case).
    bool GetKey(const std::string& key) const;
    /// True in the frame the key went down.
    bool GetKeyDown(const std::string& key) const;
    /// The move stick from keyboard/gamepad, -1..1 per axis (y up).
    Vec2 moveAxis() const { return move_; }
    /// The aim stick from keyboard/gamepad, -1..1 per axis (y up).
    Vec2 aimAxis() const { return aim_; }
    /// True in the frame the "fire at target" control was pressed (Space, right-stick click).
    bool fireTapped() const { return fireTap_; }
    /// True when the window has focus (always in headless runs).
    bool hasFocus() const { return focus_; }
    /// True in the frame the window lost focus.
    bool focusLost() const { return focusLost_; }

    // Writers, used by the input system, tests, replays and the autopilot.
    /// Replaces the touches of this frame.
    void SetTouches(std::vector<Touch> t) { touches_ = std::move(t); }
    /// Sets the keyboard/gamepad move axis, -1..1 per axis (y up).
    void SetMoveAxis(Vec2 v) { move_ = v; }
    /// Sets the keyboard/gamepad aim axis, -1..1 per axis (y up).
    void SetAimAxis(Vec2 v) { aim_ = v; }
    /// Sets whether the "fire at target" control was pressed this frame.
    void SetFireTapped(bool on) { fireTap_ = on; }
    /// Sets the keys held now and those that went down this frame (lower-case SDL key names).
    void SetKeys(std::vector<std::string> held, std::vector<std::string> down) {
        held_ = std::move(held);
        down_ = std::move(down);
    }
    /// Sets the window focus and whether it was lost this frame.
    void SetFocus(bool focus, bool lostThisFrame) {
        focus_ = focus;
        focusLost_ = lostThisFrame;
    }
    /// The keys held now.
    const std::vector<std::string>& keysHeld() const { return held_; }
    /// The keys that went down this frame.
    const std::vector<std::string>& keysDown() const { return down_; }
    /// Sets the keys and controller buttons that went down this frame as pressed, before the bindings
    /// turned them into the game's keys (SDL key names, SDL button names and "lefttrigger"/"righttrigger").
    void SetPressed(std::vector<std::string> keys, std::vector<std::string> buttons) {
        pressedKeys_ = std::move(keys);
        pressedButtons_ = std::move(buttons);
    }
    /// The keys that went down this frame as pressed (the controls screen binds them).
    const std::vector<std::string>& pressedKeys() const { return pressedKeys_; }
    /// The controller buttons that went down this frame as pressed.
    const std::vector<std::string>& pressedButtons() const { return pressedButtons_; }
    /// Asks the controllers to rumble: `strength` 0..1 for `seconds` of real time (a stronger ask in the
    /// same frame wins). Devices without rumble ignore it.
    void RequestRumble(float strength, float seconds) {
        if (strength > rumbleStrength_) {
            rumbleStrength_ = strength;
            rumbleSeconds_ = seconds;
        }
    }
    /// The rumble asked for since the last take (strength 0: none).
    float rumbleStrength() const { return rumbleStrength_; }
    float rumbleSeconds() const { return rumbleSeconds_; }
    /// Takes the pending rumble (the device plays it) and clears it.
    void TakeRumble(float& strength, float& seconds) {
        strength = rumbleStrength_;
        seconds = rumbleSeconds_;
        rumbleStrength_ = rumbleSeconds_ = 0;
    }
    /// Clears everything that lasts one frame.
    void ClearFrame() {
        fireTap_ = false;
        focusLost_ = false;
        down_.clear();
        pressedKeys_.clear();
        pressedButtons_.clear();
    }

private:
    std::vector<Touch> touches_;
    std::vector<std::string> held_, down_;
    std::vector<std::string> pressedKeys_, pressedButtons_;
    Vec2 move_, aim_;
    bool fireTap_ = false;
    bool focus_ = true;
    bool focusLost_ = false;
    float rumbleStrength_ = 0, rumbleSeconds_ = 0;
};
