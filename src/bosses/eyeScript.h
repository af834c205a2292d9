#pragma once
#include <string>

#include "platform/core/Core.h"

class SpriteRenderer;

/// The eighth boss's eye ("BossEye"): blinks every 3 or 4 s until the boss takes it over for its eye
/// attack (SetBlink false), then shows whatever the boss last set. It fades with the body it sits on, so
/// it goes with the dying boss.
class eyeScript : public Component {
    SF_COMPONENT(eyeScript, Component)
public:
    std::string spriteCerrado;  ///< the closed eye
    std::string spriteAbierto;  ///< the open eye
    std::string spriteMedio;    ///< the half-closed eye

    /// Starts "Blink" and finds the eye's sprite.
    void Start() override;
    /// Takes the opacity of the parent's sprite.
    void Update() override;
    /// true starts "Blink", false stops it.
    void SetBlink(bool b);
    /// 3 shows the closed eye, 1 the half-closed eye, any other value the open eye.
    void SetSprite(int i);
    /// Forever: waits 3 or 4 s, then half-closed, closed, half-closed and open, 0.06 s apart.
    Routine Blink();

    static void Describe(ClassInfo<eyeScript>& c);

private:
    void Show(const std::string& sprite);

    Ref<SpriteRenderer> sr;  // the eye's sprite, found at start
};
