#pragma once
#include <string>

#include "platform/core/Core.h"

class AudioSource;

/// The sound-effect switch button: shows the stored "Sound" switch and flips it on press, setting the
/// effect player's volume at once. The stored value is written first, so a scene without the player
/// keeps the choice.
class soundButtonScript : public Component {
    SF_COMPONENT(soundButtonScript, Component)
public:
    std::string soundON;   ///< picture while effects are on
    std::string soundOFF;  ///< picture while effects are off
    /// The player switched; empty means the level's, on "AudioManager". A named player (the menu's own
    /// clicks) keeps the volume its scene gave it at start.
    Ref<AudioSource> player;

    void Start() override;
    void Update() override;
    void ChangeMusicMode();

    static void Describe(ClassInfo<soundButtonScript>& c);

private:
    AudioSource* Player() const;
    void Show(const std::string& sprite);
};
