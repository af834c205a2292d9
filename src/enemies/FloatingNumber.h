#pragma once
#include "platform/core/Component.h"

class WorldText;

/// The floating damage number's motion: it rises, fades out over its last moments and removes
/// itself. Runs in game time, so it stands still while the game is paused.
class FloatingNumber : public Component {
    SF_COMPONENT(FloatingNumber, Component)
public:
    float riseSpeed = 1.5f;  ///< upward speed, units per second
    float lifetime = 0.8f;   ///< seconds from start until the number is removed
    float fadeTime = 0.4f;   ///< seconds at the end of its life over which it fades to transparent

    void Start() override;
    void Update() override;

    static void Describe(ClassInfo<FloatingNumber>& c);

private:
    Ref<WorldText> text_;
    float age_ = 0;
    float startAlpha_ = 1;
};
