/*
 * Plays the library's clips in turn through one AudioSource. Start sorts the names into effects_
 * and music_, and Update walks the two lists as one ring, with next_ as the running index and due_
 * as the time of the next change. Update needs an AudioSource on the same object, which Install
 * adds.
 */
#include "examples/AudioDemo.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void AudioDemo::Install(Engine& engine) {
    GameObject* o = engine.scene().CreateObject("AudioDemo");
    o->AddComponent<AudioSource>();
    o->AddComponent<AudioDemo>();
}

void AudioDemo::Describe(ClassInfo<AudioDemo>& c) {
    c.Field("gap", &AudioDemo::gap);
    c.Field("musicSeconds", &AudioDemo::musicSeconds);
}

void AudioDemo::Start() {
    AudioSystem* audio = engine().service<AudioSystem>();
    if (!audio) {
        Warn("audio demo: no audio system");
        return;
    }
    const AudioLibrary& lib = audio->library();
    const std::vector<std::string> tracks = {"xxintro", "xx", "biscuitsLoop", "thermalLoop", "menuLoop"};
    for (const std::string& name : lib.Names()) {
        // A clip whose source contains "music" but whose name is not in tracks lands in neither
        // list, so it is not played.
        const bool track = std::find(tracks.begin(), tracks.end(), name) != tracks.end() ||
                           lib.SourceOf(name).find("music") != std::string::npos;
        if (!track) effects_.push_back(name);
    }
    // "xx" is left out because Update starts it when "xxintro" ends.
    for (const std::string& name : tracks)
        if (name != "xx" && lib.Find(name)) music_.push_back(name);
    due_ = time().unscaledTime;
}

void AudioDemo::Update() {
    AudioSource* source = GetComponent<AudioSource>();
    AudioSystem* audio = engine().service<AudioSystem>();
    const size_t total = effects_.size() + music_.size();
    if (!source || !audio || total == 0) return;
    const double now = time().unscaledTime;
    // The opening of track 0 hands over to its body when it ends.
    if (source->clip == "xxintro" && !source->isPlaying()) {
        source->clip = "xx";
        source->loop = true;
        source->Play();
        LogLine("audio demo: xx");
    }
    if (now < due_) return;
    // With 3 effects and 2 tracks, i = 3 picks music_[0], and after i = 4 the ring starts again at
    // the first effect.
    const size_t i = next_++ % total;
    if (i < effects_.size()) {
        source->Stop();
        source->PlayOneShot(effects_[i]);
        const AudioClip* clip = audio->library().Find(effects_[i]);
        due_ = now + (clip ? clip->Duration() : 0.0) + gap;
        LogLine("audio demo: " + effects_[i]);
    } else {
        source->clip = music_[i - effects_.size()];
        // The opening must not loop, or isPlaying would stay true and the handover to "xx" would
        // not come.
        source->loop = source->clip != "xxintro";
        source->volume = 0.6f;
        source->Play();
        due_ = now + musicSeconds;
        LogLine("audio demo: " + source->clip);
    }
}
