#pragma once
#include <string>

#include "level/BossFightWatch.h"
#include "platform/core/Core.h"

class AudioSource;

/// The level's music on "MusicManager": one of three tracks drawn at start (track 0 opens with its
/// intro), faded in, slid down in pitch when the player dies and faded out at the portal. While a boss
/// fight is on, the track's boss layer (a driving bass and beat as long as the loop) rises in over it, in
/// step, and settles away after the fight; the layer follows the track's volume, pitch and mute, so the
/// music switch, the fades and the slide carry it along.
class musicScript : public Component {
    SF_COMPONENT(musicScript, Component)
public:
    std::string xxintro;       ///< the opening of track 0, played once
    std::string xx;            ///< the body of track 0, repeated after the opening
    std::string biscuitsLoop;  ///< track 1, repeated
    std::string thermalLoop;   ///< track 2, repeated
    std::string xxBoss;        ///< the boss layer over track 0's body (as long as it)
    std::string biscuitsBoss;  ///< the boss layer over track 1
    std::string thermalBoss;   ///< the boss layer over track 2
    Ref<AudioSource> audioSource;
    int randomMusic = 0;          ///< the chosen track, 0..2
    float bossRiseSeconds = 2;    ///< time the boss layer takes to come in fully, real seconds
    float bossSettleSeconds = 4;  ///< time it takes to go after the fight, real seconds

    /// How far the boss layer is in, 0 (not heard) .. 1 (full, at the track's volume).
    float bossMix() const { return bossMix_; }
    /// The player of the boss layer (null until the first fight).
    AudioSource* bossLayer() const { return layer_.get(); }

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
    const std::string& LayerClip() const;
    void PlayClip(const std::string& clip, bool repeat);
    void FollowBossFight();

    BossFightWatch watch_;
    Ref<AudioSource> layer_;
    float bossMix_ = 0;
};
