#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/WavRecorder.h"
#include "platform/core/EngineSystem.h"

class AudioSource;
class Engine;

/// How the app wants sound set up.
struct AudioSetup {
    bool headless = false;             ///< use the silent device driven by game time (tests, --headless)
    std::string assetsDir = "assets";  ///< folder with sounds/ and music/ ("": the game's own)
    bool loadAssets = true;  ///< read every recipe and song at install (tests may add clips instead)
    int sampleRate = 44100;  ///< wished output rate, frames per second (the device may grant another)
    int channels = 2;        ///< wished output channels
    int voices = Mixer::kDefaultVoices;  ///< voice limit of the mixer
    std::string recordPath;              ///< headless only: WAV file of everything mixed ("" for none)
};

/// The sound backend: owns the clips, the mixer and the device, and keeps every AudioSource in step
/// with game time. Published as an engine service so AudioSource finds it.
class AudioSystem : public EngineSystem {
public:
    /// Opens the device (or the null one), renders the clips, adds the system to the engine and
    /// registers it as a service. Asset problems are warnings naming their file; returns null with
    /// `error` set only when a requested recording cannot be created.
    static AudioSystem* Install(Engine& engine, const AudioSetup& setup, std::string& error);
    /// Closes the device first (its thread stops calling the mixer), then detaches the sources.
    ~AudioSystem() override;

    /// The loaded clips; tests and generated sounds may add more.
    AudioLibrary& library() { return library_; }
    /// The mixer every source plays through.
    Mixer& mixer() { return *mixer_; }
    /// The output device.
    AudioDevice& device() { return *device_; }
    /// Every asset problem found while loading.
    const std::vector<std::string>& assetErrors() const { return assetErrors_; }
    /// Seconds of audio the device has been driven through (null device); 0 for a sound card.
    double mixedSeconds() const { return mixedSeconds_; }
    /// Finishes the recording now (also done on destruction); false with a message on a write error.
    bool FinishRecording(std::string& error);

    /// Sets the player's music and effects volumes (0..1 each); every source follows at its next sync.
    void SetVolumes(float music, float effects);
    /// The player's volume for a clip: the music volume for a song, the effects volume for the rest.
    float VolumeFor(const AudioClip& clip) const { return clip.music ? musicVolume_ : effectsVolume_; }

    /// The clip of that name, or null after one warning per missing name.
    const AudioClip* FindClip(const std::string& name) const;
    /// AudioSource bookkeeping: a source joins when attached and leaves when destroyed.
    void Add(AudioSource* source);
    /// Removes a source (no-op when unknown).
    void Remove(AudioSource* source);

    /// End of a frame: hands every source's field changes to the mixer and drives the null device
    /// through the frame's real duration (so headless voices end and loop on schedule).
    void EndFrame(Engine& engine) override;

private:
    AudioSystem() = default;

    // Declaration order is destruction order reversed: the device goes before the mixer, the
    // mixer before the clips it reads.
    AudioLibrary library_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<AudioDevice> device_;
    WavRecorder recorder_;
    std::vector<std::string> assetErrors_;
    float musicVolume_ = 1, effectsVolume_ = 1;
    std::vector<AudioSource*> sources_;
    Engine* engine_ = nullptr;
    double mixedSeconds_ = 0;
};
