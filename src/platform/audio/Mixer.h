#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SpscRing.h"

/// Identifies one started sound in the mixer; 0 means "none". Handles are never reused in a run.
using VoiceHandle = uint32_t;

/// How a voice starts.
struct VoiceParams {
    float volume = 1.0f;        ///< linear gain, 0 and above
    float pitch = 1.0f;         ///< playback speed factor, 0 and above (0: silent, the voice stays)
    bool loop = false;          ///< wrap to the start at the end instead of ending
    double startSeconds = 0.0;  ///< position in the clip to start from, seconds at pitch 1
    float pan = 0.0f;           ///< stereo place, -1 (left) .. 1 (right); 0 is the centre
    /// A voice to start in step with: while it sounds a clip of the same length, the new voice starts at
    /// its exact sample position instead of startSeconds (a music layer over its loop). 0: none.
    VoiceHandle inStepWith = 0;
};

/// Mixes up to a fixed number of voices into an interleaved float buffer, each voice placed in the
/// stereo field by its pan, then through a peak limiter that keeps every sample within kCeiling (quiet
/// mixes pass unchanged; a loud overlap turns the whole mix down at once and lets it back up slowly).
///
/// Threads: Play, Stop, Set* and StopAll belong to one "game" thread; they only queue commands in a
/// lock-free ring. Mix belongs to one "audio" thread (the device callback, or the game thread itself
/// for the null device); it applies the queued commands, allocates nothing and takes no locks.
/// Clips must outlive every voice that plays them (the AudioLibrary outlives the mixer).
class Mixer {
public:
    /// Default number of simultaneous voices.
    static constexpr int kDefaultVoices = 32;
    /// Frames over which volume changes and stops are ramped to avoid clicks.
    static constexpr int kRampFrames = 64;
    /// The loudest sample the mixer ever writes (just under full scale: nothing clips).
    static constexpr float kCeiling = 0.97f;
    /// How far a fully panned voice drops on the far side (0: no panning, 1: silent there).
    static constexpr float kPanDepth = 0.6f;

    /// Makes a mixer producing `channels` interleaved channels at `sampleRate` frames per second.
    Mixer(int sampleRate, int channels, int maxVoices = kDefaultVoices);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Output frames per second.
    int sampleRate() const { return sampleRate_; }
    /// Interleaved output channels (1: mono; 2: left and right; more: the rest carry the middle).
    int channels() const { return channels_; }
    /// Voice limit; starting a sound beyond it steals the oldest voice (non-looping ones first).
    int maxVoices() const { return static_cast<int>(voices_.size()); }

    /// Game thread: starts `clip`; returns its handle (the sound begins at the next Mix).
    VoiceHandle Play(const AudioClip& clip, const VoiceParams& params = {});
    /// Game thread: stops the voice with a short fade; unknown or finished handles are ignored.
    void Stop(VoiceHandle voice);
    /// Game thread: sets a voice's linear gain (0 and above; ramped over kRampFrames).
    void SetVolume(VoiceHandle voice, float volume);
    /// Game thread: sets a voice's playback speed (0 and above; 0 silences it without ending it).
    void SetPitch(VoiceHandle voice, float pitch);
    /// Game thread: moves a voice in the stereo field (-1 left .. 1 right).
    void SetPan(VoiceHandle voice, float pan);
    /// Game thread: sets whether a voice wraps at its end.
    void SetLoop(VoiceHandle voice, bool loop);
    /// Game thread: stops every voice.
    void StopAll();
    /// Game thread: sets the gain applied to the whole mix (0 and above).
    void SetMasterVolume(float volume);
    /// The last master gain set.
    float masterVolume() const { return masterRequested_; }

    /// Audio thread: applies queued commands and writes `frames` interleaved frames to `out`
    /// (frames * channels() floats), replacing its contents. No allocation, no locks.
    void Mix(float* out, int frames);

    /// Number of voices sounding after the last Mix (any thread).
    int ActiveVoices() const { return activeCount_.load(std::memory_order_relaxed); }
    /// Whether the voice was sounding after the last Mix (any thread; a stolen voice reads false).
    bool IsSounding(VoiceHandle voice) const;
    /// Commands dropped because the queue was full (the audio thread stopped draining it).
    uint64_t droppedCommands() const { return dropped_.load(std::memory_order_relaxed); }

private:
    enum class Op : uint8_t { Play, Stop, Volume, Pitch, Loop, StopAll, Master, Pan };
    struct Command {
        Op op = Op::Stop;
        bool flag = false;
        VoiceHandle voice = 0;
        const AudioClip* clip = nullptr;
        float volume = 0.0f;
        float pitch = 0.0f;
        float pan = 0.0f;
        double startSeconds = 0.0;
        VoiceHandle inStepWith = 0;
    };
    struct Voice {
        const AudioClip* clip = nullptr;  // null: free
        VoiceHandle handle = 0;
        uint64_t serial = 0;     // start order, for stealing
        uint64_t pos = 0;        // 32.32 fixed-point position in clip samples
        double rateRatio = 1.0;  // clip rate / output rate
        float volume = 1.0f;     // target gain
        float gain = 1.0f;       // current gain (ramps toward volume)
        float gainStep = 0.0f;   // gain change per frame while ramping
        int rampLeft = 0;        // frames of ramp still to go
        float pitch = 1.0f;
        float left = 1.0f, right = 1.0f;  // channel gains from the pan
        bool loop = false;
        bool stopping = false;
        bool heard = false;  // some of it has been mixed: from then on changes ramp
    };

    void Send(const Command& c);
    static void Retarget(Voice& v, float volume);
    void Apply(const Command& c);
    Voice* Find(VoiceHandle h);
    Voice& Allocate();
    static void Place(Voice& v, float pan);
    void MixVoice(Voice& v, float* left, float* right, int frames);
    void MixChunk(float* out, int frames);
    float Limit(float peak);

    int sampleRate_;
    int channels_;
    std::vector<Voice> voices_;
    std::vector<float> scratch_;  // left then right accumulation buffers, fixed size
    SpscRing<Command> commands_;
    uint32_t nextHandle_ = 1;  // game thread
    uint64_t nextSerial_ = 1;  // audio thread
    float master_ = 1.0f;      // audio thread
    float masterGain_ = 1.0f;  // audio thread, ramped
    float masterStep_ = 0.0f;
    int masterRampLeft_ = 0;
    float masterRequested_ = 1.0f;
    float limitGain_ = 1.0f;  // audio thread: the limiter's gain, 1 when nothing is loud
    int limitHold_ = 0;       // frames before the gain may rise again
    float limitRise_ = 0.0f;  // share of the way back to 1 the gain rises each frame
    std::unique_ptr<std::atomic<uint32_t>[]> sounding_;
    std::atomic<int> activeCount_{0};
    std::atomic<uint64_t> dropped_{0};
};
