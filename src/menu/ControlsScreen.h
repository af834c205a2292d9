#pragma once
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/input/Bindings.h"

class Button;
class UIText;

/// The controls screen: every action with its keyboard key and controller button. Pressing one of them
/// waits for the new key or button (Escape cancels); one that another action has is refused and the clash
/// shown. Changes are kept in the options file at once; RESTORE DEFAULTS brings the default bindings back.
/// It edits the engine's bindings, which the input system owns.
class ControlsScreen : public Component {
    SF_COMPONENT(ControlsScreen, Component)
public:
    int sortingOrder = 45;  ///< canvas order, above the options screen

    void Update() override;

    /// Shows the screen (nothing when it is open already).
    void OpenControls();
    /// Closes the screen.
    void CloseControls();
    /// "k:N" or "p:N": waits for the new key (k) or controller button (p) of action N.
    void Listen(std::string what);
    /// Every binding back to its default.
    void RestoreDefaults();
    /// True while the screen is showing.
    bool isOpen() const { return static_cast<bool>(overlay_); }
    /// True while waiting for a key or button.
    bool listening() const { return action_ >= 0; }
    /// The line under the title (what to press, or why a key was refused).
    std::string status() const;

    static void Describe(ClassInfo<ControlsScreen>& c);

private:
    Bindings& Keys();
    void Build();
    void Refresh();
    void Take(const std::string& name);
    void StopListening();

    Ref<GameObject> overlay_;
    Ref<UIText> status_;
    std::vector<Ref<Button>> keyButtons_, padButtons_;
    int action_ = -1;  // the action waiting for its new key, or -1
    bool pad_ = false;
    int64_t listenFrom_ = 0;  // the first frame whose presses count
    Bindings own_;  // edited when the engine has no bindings (no input system), read from the options
    bool ownLoaded_ = false;
};
