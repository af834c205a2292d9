/*
 * Stateless helpers shared by the music and sound buttons, for showing a picture and finding a
 * named player.
 */
#include "audio/SwitchPicture.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/ui/Image.h"

void SwitchPicture::Show(GameObject* button, const std::string& sprite) {
    if (sprite.empty() || !button) return;
    auto* image = button->GetComponent<Image>();
    // The buttons call this every frame, so the sprite is written only when it differs.
    if (image && image->sprite != sprite) image->sprite = sprite;
}

AudioSource* SwitchPicture::PlayerNamed(Scene& scene, const char* name) {
    GameObject* o = scene.Find(name);
    return o ? o->GetComponent<AudioSource>() : nullptr;
}
