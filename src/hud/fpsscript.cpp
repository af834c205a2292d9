/*
 * Writes the reciprocal of the smoothed frame time to the text: 0.02 s reads as 50.00.
 */
#include "hud/fpsscript.h"

#include <cstdio>

#include "platform/render/WorldText.h"

void fpsscript::Update() {
    const GameTime& t = time();
    // The second test also prevents a division by zero.
    if (t.deltaTime == 0 || t.smoothDeltaTime <= 0) return;
    auto* text = GetComponent<WorldText>();
    if (!text) return;
    char line[32];
    std::snprintf(line, sizeof line, "FPS: %.2f", 1.0 / t.smoothDeltaTime);
    text->text = line;
}
