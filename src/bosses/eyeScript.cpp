/*
 * Shows one of three eye pictures, either from a repeating blink routine or on request by message,
 * and keeps the eye as transparent as its parent. Both sources write the same sprite, so a caller
 * that wants to hold a picture must stop the blinking first.
 */
#include "bosses/eyeScript.h"

#include "platform/render/SpriteRenderer.h"

namespace {
constexpr float kBlinkStep = 0.06f;  // seconds between the pictures of a blink
}  // namespace

void eyeScript::Describe(ClassInfo<eyeScript>& c) {
    c.Field("spriteCerrado", &eyeScript::spriteCerrado);
    c.Field("spriteAbierto", &eyeScript::spriteAbierto);
    c.Field("spriteMedio", &eyeScript::spriteMedio);
    c.Method("SetBlink", &eyeScript::SetBlink);
    c.Method("SetSprite", &eyeScript::SetSprite);
    c.Routine("Blink", &eyeScript::Blink);
}

void eyeScript::Start() {
    // Blink begins with a wait of several seconds, so `sr` is filled in before the routine first
    // needs it.
    StartRoutine("Blink");
    sr = GetComponent<SpriteRenderer>();
}

void eyeScript::Update() {
    GameObject* body = gameObject()->parent();
    auto* bodySr = body ? body->GetComponent<SpriteRenderer>() : nullptr;
    if (!sr || !bodySr) return;
    Color c = sr->color;
    // Only the alpha is copied, so the eye fades with the body but keeps its own tint.
    c.a = bodySr->color.a;
    sr->color = c;
}

void eyeScript::SetBlink(bool b) {
    if (b) {
        StartRoutine("Blink");
    } else {
        // Stopping leaves the last picture in place, even half way through a blink.
        StopRoutine("Blink");
    }
}

// Any number other than 3 or 1 opens the eye.
void eyeScript::SetSprite(int i) {
    if (i == 3) {
        Show(spriteCerrado);
    } else if (i == 1) {
        Show(spriteMedio);
    } else {
        Show(spriteAbierto);
    }
}

Routine eyeScript::Blink() {
    for (;;) {
        co_await Wait(static_cast<float>(random().Range(3, 4)));
        Show(spriteMedio);
        co_await Wait(kBlinkStep);
        Show(spriteCerrado);
        co_await Wait(kBlinkStep);
        Show(spriteMedio);
        co_await Wait(kBlinkStep);
        Show(spriteAbierto);
    }
}

void eyeScript::Show(const std::string& sprite) {
    if (sr) sr->sprite = sprite;
}
