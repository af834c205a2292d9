#pragma once
#include <string>

#include "platform/core/Component.h"

/// Plays sound clips (by name from assets/sounds and assets/music) through the mixer. Headless runs
/// are silent but keep time: isPlaying follows game time, so looping music restarts on schedule.
class AudioSource : public Component {
    SF_COMPONENT(AudioSource, Component)
public:
    std::string clip;         ///< the clip played by Play()
    float volume = 1;         ///< 0..1
    float pitch = 1;          ///< playback rate, 0 and above (0 is silence)
    bool loop = false;        ///< Play() repeats the clip
    bool playOnAwake = false; ///< Play() when the object starts
    bool mute = false;        ///< silences without stopping

    /// Plays `clip` from its start (stops what this source played before).
    void Play();
    /// Plays a clip once over whatever this source is playing, at volume x volumeScale.
    void PlayOneShot(const std::string& clipName, float volumeScale = 1);
    /// Stops this source's voices.
    void Stop();
    /// True while the clip started by Play() is sounding (looping clips: until stopped).
    bool isPlaying() const;
    /// Changes the clip (takes effect at the next Play()).
    void SetClip(const std::string& name) { clip = name; }

    void Start() override;
    void Update() override;
    static void Describe(ClassInfo<AudioSource>& c);
    ~AudioSource() override;

private:
    int voice_ = -1;
    double startedAt_ = 0;
    double length_ = 0;
    bool playing_ = false;
};
