/*
 * Keeps a small timing model of the sounds a component plays and sends the mixer only what differs
 * from what was last sent. Sync is the hub: it moves track positions up to the present, then
 * compares the public fields with the sent values. Play, PlayOneShot and Stop go through it before
 * they touch a track, so a new track starts from a current clock. Playback state is computed from
 * time and pitch alone; the mixer is never asked.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

// The system pointer, tracks and sent values stay at their defaults, so two sources never hold the
// same voice handle and destroying the copy cannot stop the original's sounds.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      mute(other.mute) {}

AudioSource::~AudioSource() {
    // Null when the source never joined a system or the system went away first; there is then no
    // mixer to talk to.
    if (!system_) return;
    Mixer& m = system_->mixer();
    if (playing_) m.Stop(main_.voice);
    for (const Track& t : oneShots_) m.Stop(t.voice);
    system_->Remove(this);
}

void AudioSource::Describe(ClassInfo<AudioSource>& c) {
    c.Field("clip", &AudioSource::clip).Asset("clip");
    c.Field("volume", &AudioSource::volume).Range(range::kUnit);
    c.Field("pitch", &AudioSource::pitch).Range(0, 16);
    c.Field("loop", &AudioSource::loop);
    c.Field("playOnAwake", &AudioSource::playOnAwake);
    c.Field("mute", &AudioSource::mute);
    c.Method("Play", &AudioSource::Play);
    c.Method("Stop", &AudioSource::Stop);
}

void AudioSource::OnAttached() {
    // Called for its side effect of registering. If there is no scene yet, the next Play or
    // PlayOneShot tries again.
    System();
}

void AudioSource::Start() {
    if (playOnAwake) Play();
}

AudioSystem* AudioSource::System() {
    if (system_) return system_;
    GameObject* o = gameObject();
    if (!o || !o->scene()) return nullptr;
    system_ = engine().service<AudioSystem>();
    if (system_) {
        system_->Add(this);
        // Starts the clock at joining, so the first Sync does not count earlier time as playing
        // time.
        syncedAt_ = Now();
    }
    return system_;
}

double AudioSource::Now() const {
    GameObject* o = gameObject();
    // Outside a scene the clock stands still at the last sync, which makes the elapsed time zero.
    return o && o->scene() ? time().unscaledTime : syncedAt_;
}

float AudioSource::EffectiveVolume(float scale) const {
    // The negated tests also turn NaN into silence. Only volume is capped at 1, not the scale:
    // volume 2 with scale 0.5 gives 0.5, volume 0.5 with scale 3 gives 1.5.
    if (mute || !(volume > 0) || !(scale > 0)) return 0.0f;
    return std::min(volume, 1.0f) * scale;
}

// The volume a track plays at, with the player's volume for its kind of clip; remembers that volume.
float AudioSource::TrackVolume(Track& t, float scale) {
    t.bus = system_ && t.clip ? system_->VolumeFor(*t.clip) : 1.0f;
    return EffectiveVolume(scale) * t.bus;
}

float AudioSource::EffectivePitch() const {
    return pitch > 0 ? pitch : 0.0f;
}  // NaN reads as 0 too

void AudioSource::Advance(double now) {
    const double dt = now - syncedAt_;
    syncedAt_ = now;
    if (dt <= 0) return;
    // Uses the pitch last sent, not the field, because that is the rate that applied during the
    // elapsed time. With position 1.5, length 2, dt 0.5 and pitch 2 the track reaches 2.5: a loop
    // wraps to 0.5, a single play is finished.
    const double moved = dt * sentPitch_;
    auto step = [moved](Track& t) {
        t.position += moved;
        if (t.loop && t.length > 0) t.position = std::fmod(t.position, t.length);
        return !t.loop && t.position >= t.length;  // finished
    };
    if (playing_ && step(main_)) playing_ = false;
    // remove_if keeps the survivors in order, which oneShotClips relies on for oldest first.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), step), oneShots_.end());
}

void AudioSource::Sync(double now) {
    // Must come before the pitch update below, or the past interval would be measured at the new
    // pitch.
    Advance(now);
    if (!system_) return;
    Mixer& m = system_->mixer();
    const float p = EffectivePitch();
    if (p != sentPitch_) {
        if (playing_) m.SetPitch(main_.voice, p);
        for (const Track& t : oneShots_) m.SetPitch(t.voice, p);
        // Recorded even when nothing plays, since new voices start with sentPitch_.
        sentPitch_ = p;
    }
    const float v = EffectiveVolume(1.0f);
    // Detects a change of the player's music or effects volume by comparing it with the one stored
    // at the last send.
    auto busMoved = [this](const Track& t) { return t.clip && system_->VolumeFor(*t.clip) != t.bus; };
    const bool moved =
        (playing_ && busMoved(main_)) || std::any_of(oneShots_.begin(), oneShots_.end(), busMoved);
    if (v != sentVolume_ || mute != sentMute_ || moved) {
        if (playing_) m.SetVolume(main_.voice, TrackVolume(main_, 1.0f));
        for (Track& t : oneShots_) m.SetVolume(t.voice, TrackVolume(t, t.scale));
        sentVolume_ = v;
        sentMute_ = mute;
    }
    if (playing_ && loop != main_.loop) {
        m.SetLoop(main_.voice, loop);
        main_.loop = loop;
    }
}

void AudioSource::Play() {
    PlayFrom(0.0, 0);
}

void AudioSource::PlayInStepWith(const AudioSource& leader) {
    // Writes the public field, so the source keeps looping on later plays too.
    loop = true;
    if (leader.playing_)
        PlayFrom(leader.playbackPosition(), leader.main_.voice);
    else
        PlayFrom(0.0, 0);
}

void AudioSource::PlayFrom(double seconds, uint32_t inStepWith) {
    AudioSystem* sys = System();
    // Brings sentPitch_ and syncedAt_ up to date; the new track's pitch and position are based on
    // them.
    Sync(Now());
    // Happens before the clip lookup, so an unknown clip name still silences the old sound.
    if (playing_ && sys) sys->mixer().Stop(main_.voice);
    playing_ = false;
    if (!sys) {
        WarnOnce("audio system", "no audio system: sounds are not played");
        return;
    }
    const AudioClip* c = sys->FindClip(clip);
    if (!c) return;
    main_ = Track{};
    main_.length = c->Duration();
    main_.loop = loop;
    main_.clip = c;
    // A start beyond the end wraps: 5 seconds into a 2 second clip begins at 1.
    main_.position = main_.length > 0 ? std::fmod(std::max(0.0, seconds), main_.length) : 0.0;
    // TrackVolume reads main_.clip to choose the music or effects volume, so the clip has to be
    // set by now.
    VoiceParams params{TrackVolume(main_, 1.0f), sentPitch_, loop, main_.position};
    params.inStepWith = inStepWith;
    main_.voice = sys->mixer().Play(*c, params);
    playing_ = main_.length > 0;
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale, float pan) {
    AudioSystem* sys = System();
    if (!sys) {
        WarnOnce("audio system", "no audio system: sounds are not played");
        return;
    }
    // Advances the existing tracks before the new one is added, so it is not moved by time that
    // passed before it began.
    Sync(Now());
    const AudioClip* c = sys->FindClip(clipName);
    if (!c || c->samples.empty()) return;
    Track t;
    t.length = c->Duration();
    t.scale = volumeScale > 0 ? volumeScale : 0.0f;
    t.clip = c;
    t.voice = sys->mixer().Play(*c, {TrackVolume(t, t.scale), sentPitch_, false, 0.0, pan});
    oneShots_.push_back(t);
}

void AudioSource::Stop() {
    // Drops tracks that have already run out, so stops go only to the remaining ones.
    Sync(Now());
    if (system_) {
        if (playing_) system_->mixer().Stop(main_.voice);
        for (const Track& t : oneShots_) system_->mixer().Stop(t.voice);
    }
    playing_ = false;
    oneShots_.clear();
}

std::vector<std::string> AudioSource::oneShotClips() const {
    std::vector<std::string> names;
    for (const Track& t : oneShots_) names.push_back(t.clip ? t.clip->name : std::string());
    return names;
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (main_.loop) return true;
    // Projects from the last sync without changing it: position 1, 0.25 seconds elapsed and pitch
    // 2 give 1.5.
    const double elapsed = std::max(0.0, Now() - syncedAt_);
    return main_.position + elapsed * sentPitch_ < main_.length;
}

double AudioSource::playbackPosition() const {
    if (!playing_) return 0.0;
    const double p = main_.position + std::max(0.0, Now() - syncedAt_) * sentPitch_;
    return main_.loop && main_.length > 0 ? std::fmod(p, main_.length) : std::min(p, main_.length);
}
