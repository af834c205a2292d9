#pragma once
#include "platform/core/Core.h"

class Image;

/// A full-screen tint over the arena that makes the player's hits and death land: every point of health
/// lost flashes the screen red, the death a longer bright flash. It watches the player's health, so no
/// other component needs to know it. With flashes turned off in the options the tint stays faint.
class ScreenFlash : public Component {
    SF_COMPONENT(ScreenFlash, Component)
public:
    Ref<Image> image;                        ///< the full-screen picture that carries the tint
    Color hurtColor{1, 0.1f, 0.2f, 0.38f};   ///< a hit: colour and peak opacity
    float hurtSeconds = 0.35f;               ///< a hit's fade
    Color deathColor{1, 0.95f, 0.9f, 0.8f};  ///< the death: colour and peak opacity
    float deathSeconds = 1.1f;               ///< the death's fade
    float gentle = 0.35f;                    ///< share of the peak kept when flashes are off

    void Start() override;
    void Update() override;
    static void Describe(ClassInfo<ScreenFlash>& c);

    /// Starts a flash of `color` fading over `seconds` (real frames, so a pause does not hold it lit).
    void Flash(Color color, float seconds);

private:
    float lastHealth_ = -1;
    Color color_{0, 0, 0, 0};
    float left_ = 0, length_ = 0;
};
