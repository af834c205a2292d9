/*
 * Counts frames and on every tenth draws red, green and blue separately from 0 to 1, with full
 * opacity.
 */
#include "hud/randomcolor.h"

#include "platform/ui/UIText.h"

void randomcolor::Update() {
    if (++i < 10) return;
    i = 0;
    auto* text = GetComponent<UIText>();
    if (!text) return;
    Random& r = random();
    const float red = r.Range(0.0f, 1.0f);
    const float green = r.Range(0.0f, 1.0f);
    const float blue = r.Range(0.0f, 1.0f);
    text->color = Color{red, green, blue, 1};
}
