#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"

struct AudioClip;
class AudioSystem;

/// Plays sound clips (by name from assets/sounds and assets/music) through the mixer. Headless runs
/// are silent but keep time: isPlaying follows game time, so looping music restarts on schedule.
/// Game code writes the fields directly; the audio system hands changes to the mixer at the end of
/// each frame. Time here is real (unscaled) time: a paused game still hears its music.
class AudioSource : public Component {
    SF_COMPONENT(AudioSource, Component)
public:
    std::string clip;          ///< the clip played by Play()
    float volume = 1;          ///< 0..1
    float pitch = 1;           ///< playback rate, 0 and above (0 is silence)
    bool loop = false;         ///< Play() repeats the clip
    bool playOnAwake = false;  ///< Play() when the object starts
    bool mute = false;         ///< silences without stopping

    AudioSource() = default;
    /// Copies the fields only: a copy of a sounding source starts silent.
    AudioSource(const AudioSource& other);
    /// Stops this source's voices.
    ~AudioSource() override;

    /// Plays `clip` from its start (stops what this source played before).
    void Play();
    /// Plays a clip once over whatever this source is playing, at volume x volumeScale and placed at
    /// `pan` in the stereo field (-1 left .. 1 right); it follows this source's later volume, pitch and
    /// mute changes.
    void PlayOneShot(const std::string& clipName, float volumeScale = 1, float pan = 0);
    /// Plays `clip`, looping, in step with the clip `leader` plays (a layer of the same length over a
    /// music loop): it starts at the leader's position, sample for sample. Plays from the start when
    /// the leader plays nothing.
    void PlayInStepWith(const AudioSource& leader);
    /// Stops this source's voices (the clip of Play() and every one-shot).
    void Stop();
    /// True while the clip started by Play() is sounding (looping clips: until stopped). Measured in
    /// real time scaled by pitch, so it holds at pitch 0; one-shots do not count.
    bool isPlaying() const;
    /// Changes the clip (takes effect at the next Play()).
    void SetClip(const std::string& name) { clip = name; }
    /// Seconds into the clip of Play() (at pitch 1), as game time has it.
    double playbackPosition() const;
    /// One-shots still sounding.
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }
    /// Clip names of the one-shots still sounding, oldest first.
    std::vector<std::string> oneShotClips() const;

    /// Plays the clip when playOnAwake is set.
    void Start() override;
    /// Joins the scene's audio system.
    void OnAttached() override;
    /// Fields clip, volume, pitch, loop, playOnAwake, mute; messages Play and Stop.
    static void Describe(ClassInfo<AudioSource>& c);

    /// Audio system only: brings the voices up to `now` (real seconds) and sends field changes.
    void Sync(double now);
    /// Audio system only: the system is going away.
    void DetachFromSystem() { system_ = nullptr; }

private:
    struct Track {
        uint32_t voice = 0;   // mixer handle
        double position = 0;  // seconds into the clip at pitch 1
        double length = 0;    // clip length, seconds
        float scale = 1;      // one-shot volume scale
        float bus = 1;        // the player's volume for the clip's kind, when it was last sent
        const AudioClip* clip = nullptr;
        bool loop = false;
    };

    AudioSystem* System();
    double Now() const;
    void Advance(double now);
    void PlayFrom(double seconds, uint32_t inStepWith);
    float EffectiveVolume(float scale) const;
    float TrackVolume(Track& t, float scale);
    float EffectivePitch() const;

    AudioSystem* system_ = nullptr;
    Track main_;
    bool playing_ = false;
    std::vector<Track> oneShots_;
    double syncedAt_ = 0;  // real time the tracks' positions refer to
    float sentVolume_ = 1, sentPitch_ = 1;
    bool sentMute_ = false;
};
