#pragma once
#include <string>
#include <vector>

#include "platform/core/Core.h"

class UIText;

/// The options screen, opened from the main menu and from the pause menu: music and effects volumes, screen
/// shake from off to full, chromatic aberration, flashes, fullscreen and the colour-blind-safe palette, plus
/// the way to the controls screen. Built in code over everything else while open; every change is kept in
/// the options file at once. Escape (or BACK) closes it and shows what it hid.
class OptionsScreen : public Component {
    SF_COMPONENT(OptionsScreen, Component)
public:
    std::vector<Ref<GameObject>> hide;  ///< objects hidden while the screen is open (the screen it came from)
    int sortingOrder = 40;              ///< canvas order of the screen, above the menu and the pause panel

    /// Shows the screen (nothing when it is open already).
    void OpenOptions();
    /// Closes the screen and shows again what it hid.
    void CloseOptions();
    /// "KEY:+" or "KEY:-": steps an option up or down (an on/off option flips either way).
    void ChangeOption(std::string change);
    /// Opens the controls screen of this object over this one.
    void OpenControls();
    /// True while the screen is showing.
    bool isOpen() const { return static_cast<bool>(overlay_); }
    /// The value shown for an option now ("80%", "Off", "Full", "On").
    std::string ValueText(const std::string& key) const;

    static void Describe(ClassInfo<OptionsScreen>& c);

private:
    void Build();
    void Refresh();
    void ApplyFullscreen();

    Ref<GameObject> overlay_;
    std::vector<Ref<GameObject>> hidden_;
    std::vector<std::pair<std::string, Ref<UIText>>> values_;
};
