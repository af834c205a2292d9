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

/// The desktop mouse, in view pixels of the 1280 x 720 reference view, y down. Its left button is also
/// one of the touches (it presses buttons); in a level the mouse aims and that button fires.
struct MouseState {
    bool inWindow = false;  ///< the pointer is over the window
    Vec2 position;          ///< where the pointer is, view pixels
    bool held = false;      ///< the left button is held
    bool aiming = false;    ///< the mouse moved or pressed after the last key, pad or finger: it is in use
    int touchId = -1;       ///< the id of the touch the left button makes while held, or -1

    /// True when both hold the same values (floats compared exactly).
    bool operator==(const MouseState& o) const {
        return inWindow == o.inWindow && position.x == o.position.x && position.y == o.position.y &&
               held == o.held && aiming == o.aiming && touchId == o.touchId;
    }
};

/// What the game asks the window's mouse cursor to look like this frame.
enum class CursorLook {
    Arrow,      ///< the system's pointer (menus, pause, touch play)
    Crosshair,  ///< the game's crosshair (the mouse aims)
    Hidden,     ///< no cursor (keys or a controller play)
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
    /// True while the "fire at target" control is held (Space, a controller's fire button).
    bool fireHeld() const { return fireHeld_; }
    /// The mouse this frame.
    const MouseState& mouse() const { return mouse_; }
    /// The cursor the game asked for since the device last showed one (Arrow unless asked).
    CursorLook cursor() const { return cursor_; }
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
    /// Sets whether the "fire at target" control is held.
    void SetFireHeld(bool on) { fireHeld_ = on; }
    /// Replaces the mouse state of this frame.
    void SetMouse(const MouseState& m) { mouse_ = m; }
    /// Asks for a cursor look; the window's device shows it when it next samples, then the ask goes back to
    /// Arrow, so a screen that wants another look asks every frame.
    void SetCursor(CursorLook look) { cursor_ = look; }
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
    bool fireHeld_ = false;
    MouseState mouse_;
    CursorLook cursor_ = CursorLook::Arrow;
    bool focus_ = true;
    bool focusLost_ = false;
    float rumbleStrength_ = 0, rumbleSeconds_ = 0;
};
