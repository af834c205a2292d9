/*
 * Keeps a switch button, the stored sound setting and an audio source's volume in step. A press
 * flips the setting, then the volume, then the picture, while Update redraws the picture from the
 * store each frame. The store is therefore the authority, and the button holds no on/off state of
 * its own.
 */
#include "audio/soundButtonScript.h"

#include "audio/SwitchPicture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SettingsStore.h"
#include "progress/GameKeys.h"

void soundButtonScript::Describe(ClassInfo<soundButtonScript>& c) {
    c.Field("soundON", &soundButtonScript::soundON).Asset("sprite");
    c.Field("soundOFF", &soundButtonScript::soundOFF).Asset("sprite");
    c.Field("player", &soundButtonScript::player);
    c.Method("ChangeMusicMode", &soundButtonScript::ChangeMusicMode);
}

AudioSource* soundButtonScript::Player() const {
    // Looked up at each call when no player is assigned, so no pointer to the level's player is
    // kept.
    return player ? player.get() : SwitchPicture::PlayerNamed(scene(), "AudioManager");
}

void soundButtonScript::Show(const std::string& sprite) {
    SwitchPicture::Show(gameObject(), sprite);
}

void soundButtonScript::Start() {
    if (settings().GetInt(GameKeys::kSound) != 0) {
        Show(soundON);
        return;
    }
    // Only the level's player is muted here; an assigned one is left alone.
    if (AudioSource* effects = Player(); effects && !player) effects->volume = 0;
    Show(soundOFF);
}

// The menu may write the first-run values after this button started: the picture follows the store.
void soundButtonScript::Update() {
    Show(settings().GetInt(GameKeys::kSound) != 0 ? soundON : soundOFF);
}

void soundButtonScript::ChangeMusicMode() {
    // Any non-zero value counts as on, but only 0 or 1 is written back: a stored 1 becomes 0, the
    // volume 0 and the picture soundOFF.
    const bool on = settings().GetInt(GameKeys::kSound) != 0;
    settings().SetInt(GameKeys::kSound, on ? 0 : 1);
    if (AudioSource* effects = Player()) effects->volume = on ? 0.0f : 1.0f;
    Show(on ? soundOFF : soundON);
}
