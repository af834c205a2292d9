/*
 * Sets up the clip library, mixer and output device, then ties them to the frame loop. At the end
 * of a frame the sources first pass their changes to the mixer, and only then is a null device
 * driven forward, so the audio mixed for that frame already includes them. Sources are held as
 * plain pointers: they add and remove themselves, and teardown tells the remaining ones that the
 * system is gone.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/AssetsRoot.h"
#include "platform/data/DataProblems.h"

AudioSystem* AudioSystem::Install(Engine& engine, const AudioSetup& setup, std::string& error) {
    // The constructor is private, so make_unique cannot be used here.
    std::unique_ptr<AudioSystem> sys(new AudioSystem());
    sys->engine_ = &engine;
    sys->device_ = AudioDevice::Open(setup.headless, setup.sampleRate, setup.channels);
    // Built from the rate and channels the device reports, which may differ from the ones
    // requested.
    sys->mixer_ = std::make_unique<Mixer>(sys->device_->sampleRate(), sys->device_->channels(), setup.voices);
    if (setup.loadAssets) {
        const AssetsRoot assets(setup.assetsDir);
        const DataProblems problems = sys->library_.LoadAll(assets.dir(), sys->device_->sampleRate());
        for (const DataProblem& p : problems.list()) sys->assetErrors_.push_back(p.ToString());
        for (const std::string& e : sys->assetErrors_) Warn(e);
        // With a sound card the songs render on workers while the menu runs, so no level's first frame
        // waits for its music; headless runs (tests, the autopilot) keep rendering on first use.
        if (!sys->device_->isNull()) sys->library_.RenderSongsInBackground();
    }
    if (!setup.recordPath.empty()) {
        if (!sys->device_->isNull()) {
            Warn("audio recording works only in headless runs; " + setup.recordPath + " is not written");
        } else if (!sys->recorder_.Open(setup.recordPath, sys->device_->sampleRate(),
                                        sys->device_->channels(), error)) {
            return nullptr;
        } else {
            sys->device_->SetRecorder(&sys->recorder_);
        }
    }
    // Attached after the last step that can fail, with clips and recorder already in place.
    sys->device_->Attach(sys->mixer_.get());
    return engine.AddSystem(std::move(sys));
}

AudioSystem::~AudioSystem() {
    // Clears the service only if it still points here, so a system registered later is left alone.
    if (engine_ && engine_->service<AudioSystem>() == this) engine_->SetService<AudioSystem>(nullptr);
    device_->Attach(nullptr);
    device_->SetRecorder(nullptr);
    std::string error;
    if (!FinishRecording(error)) OutputFailed(error);
    // Sources may outlive the system; with a null pointer their destructors skip the mixer and
    // Remove.
    for (AudioSource* s : sources_) s->DetachFromSystem();
    sources_.clear();
}

bool AudioSystem::FinishRecording(std::string& error) {
    if (!recorder_.isOpen()) return true;
    // Unhooked before closing, so the device no longer feeds a recorder that is finishing its
    // file.
    device_->SetRecorder(nullptr);
    return recorder_.Close(error);
}

void AudioSystem::SetVolumes(float music, float effects) {
    // NaN or out-of-range values read as silence or full volume, never as a louder sound.
    musicVolume_ = music > 0 ? std::min(music, 1.0f) : 0.0f;
    effectsVolume_ = effects > 0 ? std::min(effects, 1.0f) : 0.0f;
}

const AudioClip* AudioSystem::FindClip(const std::string& name) const {
    // An empty name means no clip was chosen, so it gets no warning.
    if (name.empty()) return nullptr;
    const AudioClip* clip = library_.Find(name);
    if (!clip) WarnOnce("audio clip " + name, "no sound clip named \"" + name + "\"; nothing is played");
    return clip;
}

void AudioSystem::Add(AudioSource* source) {
    // A duplicate entry would sync the source twice per frame.
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::Remove(AudioSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void AudioSystem::EndFrame(Engine& engine) {
    const double now = engine.time().unscaledTime;
    for (AudioSource* s : sources_) s->Sync(now);
    const double dt = engine.time().unscaledDeltaTime;
    // Only the null device needs pushing by game time, and a frame without elapsed time mixes
    // nothing.
    if (device_->isNull() && dt > 0) {
        device_->Advance(dt);
        mixedSeconds_ += dt;
    }
}
