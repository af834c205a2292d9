#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"
#include "platform/ui/UiTree.h"

class Button;
class GameObject;
class Joystick;
class Scene;

/// Turns the frame's Input into UI actions, once per frame before the game's updates:
/// - a touch that begins goes to the topmost press target under it (canvases in sortingOrder, then the
///   tree's drawing order; targets are enabled Images with raycastTarget and objects carrying a Button or
///   a Joystick) and from there to the nearest Button or Joystick above it; a target without one, or a
///   control that is disabled or not interactable, swallows the touch;
/// - a Button shows held while its touch stays over it and is pressed when the touch ends over it
///   (a touch that vanishes from the list ends where it was last seen);
/// - a Joystick follows its touch, never the mouse's, which aims by itself (a floating one recentres where
///   the touch began) and, when no touch
///   holds it, the move or aim axis of the keyboard and gamepad; it returns to 0 when they let go;
/// - a key going down presses the topmost interactable Button with that hotkey (and holds it while held);
/// - a fire tap adds a touch with id kTapTouchId at the centre of the first aim stick (role 1) for this
/// frame;
/// - where no stick can be reached (menus, the pause menu), the move and aim axes step a focus between the
///   buttons that can be reached (the nearest one in the pushed direction) and a fire tap presses the focused
///   one, so keyboard and controller players get around every screen.
/// Presses run last, after every state above is updated.
class UiSystem {
public:
    /// The id of the touch added at the aim stick's centre in a frame with a fire tap.
    static constexpr int kTapTouchId = -2;

    /// What a press at a point would reach.
    struct Hit {
        GameObject* object = nullptr;  ///< the topmost press target under the point, or null
        Button* button = nullptr;      ///< its Button (nearest above it), or null
        Joystick* joystick = nullptr;  ///< its Joystick (nearest above it), or null
    };

    /// Routes this frame's touches, keys and axes of `input` to the UI of `scene`; may add the tap touch
    /// to `input`. Warning: runs press handlers, which may change the scene.
    void Update(Scene& scene, Input& input);
    /// Forgets every touch it follows and lets go of buttons and sticks; touches still down afterwards
    /// are ignored until they end.
    void Reset();
    /// Turns hotkeys and the fire press of the focused button off (a screen waiting for a key or button to
    /// bind) or back on.
    void SetHotkeysEnabled(bool on) { hotkeys_ = on; }
    /// The scene the last Update worked on (to tell when it goes away).
    const Scene* scene() const { return scene_; }

    /// The topmost press target under a view point among nodes in drawing order.
    static Hit HitTest(const std::vector<UiNode>& nodes, Vec2 viewPoint);
    /// The topmost press target under a view point in a scene's canvases.
    static Hit HitTest(const Scene& scene, Vec2 viewPoint);

private:
    struct Follow {
        int touchId = 0;
        Vec2 position;
        Ref<Button> button;
        Ref<Joystick> stick;
    };
    static std::vector<Touch> FingerTouches(Input& input);
    void FollowTouches(const std::vector<UiNode>& nodes, const std::vector<Touch>& touches,
                       std::vector<Ref<Button>>& presses);
    void HoldButtons(const std::vector<UiNode>& nodes, const Input& input, std::vector<Ref<Button>>& presses);
    Joystick* DriveSticksByAxes(const std::vector<UiNode>& nodes, const Input& input);
    void Begin(const std::vector<UiNode>& nodes, Follow& f);
    void Drive(const std::vector<UiNode>& nodes, Follow& f);
    void End(const std::vector<UiNode>& nodes, Follow& f, std::vector<Ref<Button>>& presses);
    void ReleaseStick(Follow& f);
    void Navigate(const std::vector<UiNode>& nodes, const Input& input, std::vector<Ref<Button>>& presses);
    void SetFocus(Button* b);

    const Scene* scene_ = nullptr;
    std::vector<Follow> follows_;
    std::vector<Ref<Button>> held_;
    std::vector<Ref<Joystick>> axisDriven_;
    bool ignoreExisting_ = false;
    bool hotkeys_ = true;
    int mouseTouch_ = -1;  // the touch the mouse's left button makes this frame
    Ref<Button> focus_;
    Vec2 navHeld_;  // the direction pushed last frame (a new push steps once)
};
