#include "audio/MusicButtonScript.h"

#include "audio/SwitchPicture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SettingsStore.h"
#include "progress/GameKeys.h"

namespace {
constexpr float kStartVolume = 0.6f;
constexpr float kOnVolume = 0.4f;
}  // namespace

void MusicButtonScript::Describe(ClassInfo<MusicButtonScript>& c) {
    c.Field("musicON", &MusicButtonScript::musicON).Asset("sprite");
    c.Field("musicOFF", &MusicButtonScript::musicOFF).Asset("sprite");
    c.Field("player", &MusicButtonScript::player);
    c.Method("ChangeMusicMode", &MusicButtonScript::ChangeMusicMode);
}

AudioSource* MusicButtonScript::Player() const {
    return player ? player.get() : SwitchPicture::PlayerNamed(scene(), "MusicManager");
}

void MusicButtonScript::Show(const std::string& sprite) {
    SwitchPicture::Show(gameObject(), sprite);
}

// The level's music fades in to 0.4 and is switched back on at 0.4; the menu's plays at full volume.
float MusicButtonScript::OnVolume() const {
    return player ? 1.0f : kOnVolume;
}

void MusicButtonScript::Start() {
    AudioSource* music = Player();
    if (settings().GetInt(GameKeys::kMusic) != 0) {
        if (music && !player) music->volume = kStartVolume;
        Show(musicON);
    } else {
        if (music && !player) music->volume = 0;
        Show(musicOFF);
    }
}

// The menu may write the first-run values after this button started: the picture follows the store.
void MusicButtonScript::Update() {
    Show(settings().GetInt(GameKeys::kMusic) != 0 ? musicON : musicOFF);
}

void MusicButtonScript::ChangeMusicMode() {
    const bool on = settings().GetInt(GameKeys::kMusic) != 0;
    settings().SetInt(GameKeys::kMusic, on ? 0 : 1);
    if (AudioSource* music = Player()) music->volume = on ? 0.0f : OnVolume();
    Show(on ? musicOFF : musicON);
}
