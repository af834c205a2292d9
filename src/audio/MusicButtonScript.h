#pragma once
#include <string>

#include "platform/core/Core.h"

class AudioSource;

/// The music switch button: shows the stored "Music" switch and flips it on press, setting the music
/// player's volume at once. The stored value is written first, so a scene without music keeps the choice.
class MusicButtonScript : public Component {
    SF_COMPONENT(MusicButtonScript, Component)
public:
    std::string musicON;   ///< picture while music is on
    std::string musicOFF;  ///< picture while music is off
    /// The player switched; empty means the level's, on "MusicManager". A named player (the menu's own
    /// music) keeps the volume its scene gave it at start and comes back at full volume when switched on.
    Ref<AudioSource> player;

    void Start() override;
    void Update() override;
    void ChangeMusicMode();

    static void Describe(ClassInfo<MusicButtonScript>& c);

private:
    AudioSource* Player() const;
    float OnVolume() const;
    void Show(const std::string& sprite);
};
