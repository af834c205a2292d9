#pragma once
#include <memory>

class Mixer;
class WavRecorder;

/// Where the mixer's output goes: the sound card (SdlAudioDevice) or nowhere (NullAudioDevice).
/// Both are driven the same way by the game, so a run behaves the same with and without sound.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// Opens the sound card, or a null device when `headless` or when no card opens (then one
    /// warning goes to standard error). Rates and channels are wishes; read back what was granted.
    static std::unique_ptr<AudioDevice> Open(bool headless, int preferredRate = 44100,
                                             int preferredChannels = 2);

    /// Output frames per second (make the mixer and the clips at this rate).
    virtual int sampleRate() const = 0;
    /// Interleaved output channels.
    virtual int channels() const = 0;
    /// True for the silent device driven by Advance.
    virtual bool isNull() const = 0;
    /// Connects the mixer that fills the output (null disconnects); it must match sampleRate and
    /// channels and outlive the connection. Game thread only.
    virtual void Attach(Mixer* mixer) = 0;
    /// Game time went by: the null device mixes that many seconds now (feeding the recorder); a sound
    /// card pulls audio on its own thread, so this does nothing there.
    virtual void Advance(double seconds) = 0;
    /// Gives the null device a recorder for everything Advance mixes (null stops recording). A sound
    /// card does not record and warns once.
    virtual void SetRecorder(WavRecorder* recorder) = 0;
};
