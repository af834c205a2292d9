/*
 * Tints the screen when the player's health drops. Update compares the health with the value it
 * saw last, starts a flash on a loss, and then fades the image's opacity in a straight line to
 * zero. A new flash replaces the one still running.
 */
#include "hud/ScreenFlash.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "player/PlayerController.h"
#include "progress/GameOptions.h"

void ScreenFlash::Describe(ClassInfo<ScreenFlash>& c) {
    c.Field("image", &ScreenFlash::image);
    c.Field("hurtColor", &ScreenFlash::hurtColor);
    c.Field("hurtSeconds", &ScreenFlash::hurtSeconds).Range(range::kDuration);
    c.Field("deathColor", &ScreenFlash::deathColor);
    c.Field("deathSeconds", &ScreenFlash::deathSeconds).Range(range::kDuration);
    c.Field("gentle", &ScreenFlash::gentle).Range(range::kUnit);
}

void ScreenFlash::Start() {
    if (image) image->color.a = 0;
}

void ScreenFlash::Flash(Color color, float seconds) {
    if (!OptionsStore::Of(engine()).On(GameOptions::kFlashes)) color.a *= gentle;
    color_ = color;
    // The lower bound keeps the division by length_ in Update away from zero.
    length_ = std::max(seconds, 0.01f);
    left_ = length_;
}

void ScreenFlash::Update() {
    GameObject* player = scene().Find("Player");
    const auto* pc = player ? player->GetComponent<PlayerController>() : nullptr;
    if (pc) {
        // A negative lastHealth_ means nothing to compare with, so the first reading never
        // flashes.
        if (lastHealth_ >= 0 && pc->health < lastHealth_) {
            if (pc->health <= 0) {
                Flash(deathColor, deathSeconds);
            } else {
                Flash(hurtColor, hurtSeconds);
            }
        }
        lastHealth_ = pc->health;
    }
    Image* img = image.get();
    if (!img) return;
    Color shown = color_;
    // Halfway through a 0.35 s flash with peak 0.38, the opacity is 0.19.
    shown.a = left_ > 0 ? color_.a * left_ / length_ : 0;
    img->color = shown;
    left_ = std::max(0.0f, left_ - time().unscaledDeltaTime);
}
