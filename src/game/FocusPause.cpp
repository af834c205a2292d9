#include "game/FocusPause.h"

#include "hud/PauseScript.h"
#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"
#include "platform/input/Input.h"
#include "progress/GameOptions.h"

void FocusPause::BeginFrame(Engine& engine) {
    const Input* input = engine.service<Input>();
    if (!input || !input->focusLost() || !engine.hasScene() || engine.gameIsPaused()) return;
    // An option now; a progress file from before the options file may still carry it.
    if (OptionsStore::Of(engine).On(GameOptions::kNoFocusPause) ||
        engine.settings().GetInt(kNoFocusPause) == 1)
        return;
    for (const auto& o : engine.scene().objects()) {
        if (!o->activeInHierarchy()) continue;
        if (auto* pause = o->GetComponent<PauseScript>()) {
            // The pause button's own rules apply: no pause in the first 2 s, after the end or the death.
            pause->PauseFuncion();
            return;
        }
    }
}
