#pragma once
#include <string>

#include "platform/core/Core.h"

class AudioSource;

/// The level's music on "MusicManager": one of three tracks drawn at start (track 0 opens with its
/// intro), faded in, slid down in pitch when the player dies and faded out at the portal.
class musicScript : public Component {
    SF_COMPONENT(musicScript, Component)
public:
    std::string xxintro;       ///< the opening of track 0, played once
    std::string xx;            ///< the body of track 0, repeated after the opening
    std::string biscuitsLoop;  ///< track 1, repeated
    std::string thermalLoop;   ///< track 2, repeated
    Ref<AudioSource> audioSource;
    int randomMusic = 0;  ///< the chosen track, 0..2

    void Start() override;
    void Update() override;
    void CalmDown();
    void Degrade();
    Routine UpgradeVolumen();
    Routine CalmDownCorroutine();
    Routine DegradeVolumen();

    static void Describe(ClassInfo<musicScript>& c);

private:
    const std::string& RepeatedClip() const;
    void PlayClip(const std::string& clip, bool repeat);
};
