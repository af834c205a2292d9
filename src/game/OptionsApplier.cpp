/*
 * Copies the stored options into the sound and drawing services, so a changed option shows from
 * the next frame without any notification.
 */
#include "game/OptionsApplier.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "progress/GameOptions.h"

void OptionsApplier::BeginFrame(Engine& engine) {
    const OptionsStore& options = OptionsStore::Of(engine);
    // A missing service is skipped; volumes are percentages, so 70 becomes 0.7.
    if (auto* audio = engine.service<AudioSystem>()) {
        audio->SetVolumes(options.Get(GameOptions::kMusicVolume) / 100.0f,
                          options.Get(GameOptions::kEffectsVolume) / 100.0f);
    }
    if (auto* render = engine.service<RenderSystem>()) {
        render->SetSpriteVariant(options.On(GameOptions::kSafePalette) ? "_safe" : "");
    }
}
