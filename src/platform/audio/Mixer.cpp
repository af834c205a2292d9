/*
 * Mixes many clips into one output stream, split between a control side and a mixing side. Control
 * calls clean their arguments and queue commands; Mix applies the queue, sums the voices in
 * chunks, then runs master volume and limiter on each frame. Voices are changed only on the mixing
 * side, and atomics report back which handles are sounding. A voice slot is free exactly when its
 * clip is null, so ending a sound means clearing that pointer.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace {

constexpr int kChunkFrames = 1024;
// Clip positions are fixed point with 32 fraction bits: sample 1.5 is stored as 1.5 times this
// value.
constexpr double kFixedOne = 4294967296.0;  // 2^32
constexpr float kMaxPitch = 16.0f;
constexpr float kMaxVolume = 16.0f;

float Sanitize(float v, float hi) {
    if (!(v > 0.0f)) return 0.0f;  // also catches NaN
    return std::min(v, hi);
}

constexpr double kLimitHoldSeconds = 0.01;
constexpr double kLimitReleaseSeconds = 0.15;

}  // namespace

Mixer::Mixer(int sampleRate, int channels, int maxVoices)
    : sampleRate_(std::max(1, sampleRate)),
      channels_(std::clamp(channels, 1, 8)),
      voices_(static_cast<size_t>(std::clamp(maxVoices, 1, 256))),
      scratch_(2 * kChunkFrames),
      commands_(4096),
      sounding_(std::make_unique<std::atomic<uint32_t>[]>(voices_.size())) {
    for (size_t i = 0; i < voices_.size(); ++i) sounding_[i].store(0, std::memory_order_relaxed);
    // The share of the remaining distance to full gain regained per frame; after 0.15 seconds
    // about 63 percent is recovered.
    limitRise_ = static_cast<float>(1.0 - std::exp(-1.0 / (kLimitReleaseSeconds * sampleRate_)));
}

void Mixer::Send(const Command& c) {
    if (!commands_.Push(c)) {
        // A full queue loses the command, whatever its kind. All losses are counted but only the
        // first is logged.
        if (dropped_.fetch_add(1, std::memory_order_relaxed) == 0)
            Warn("audio command queue full; sounds are being dropped");
    }
}

VoiceHandle Mixer::Play(const AudioClip& clip, const VoiceParams& params) {
    Command c;
    c.op = Op::Play;
    c.voice = nextHandle_++;
    // Skips 0 on wraparound, because 0 stands for no voice.
    if (nextHandle_ == 0) nextHandle_ = 1;
    // Only the pointer travels, so the clip has to outlive the voice that reads it.
    c.clip = &clip;
    c.volume = Sanitize(params.volume, kMaxVolume);
    c.pitch = Sanitize(params.pitch, kMaxPitch);
    c.flag = params.loop;
    c.startSeconds = std::isfinite(params.startSeconds) ? std::max(0.0, params.startSeconds) : 0.0;
    c.pan = params.pan;
    c.inStepWith = params.inStepWith;
    Send(c);
    return c.voice;
}

void Mixer::SetPan(VoiceHandle voice, float pan) {
    if (voice == 0) return;
    Command c;
    c.op = Op::Pan;
    c.voice = voice;
    c.pan = pan;
    Send(c);
}

void Mixer::Stop(VoiceHandle voice) {
    if (voice == 0) return;
    Command c;
    c.op = Op::Stop;
    c.voice = voice;
    Send(c);
}

void Mixer::SetVolume(VoiceHandle voice, float volume) {
    if (voice == 0) return;
    Command c;
    c.op = Op::Volume;
    c.voice = voice;
    c.volume = Sanitize(volume, kMaxVolume);
    Send(c);
}

void Mixer::SetPitch(VoiceHandle voice, float pitch) {
    if (voice == 0) return;
    Command c;
    c.op = Op::Pitch;
    c.voice = voice;
    c.pitch = Sanitize(pitch, kMaxPitch);
    Send(c);
}

void Mixer::SetLoop(VoiceHandle voice, bool loop) {
    if (voice == 0) return;
    Command c;
    c.op = Op::Loop;
    c.voice = voice;
    c.flag = loop;
    Send(c);
}

void Mixer::StopAll() {
    Command c;
    c.op = Op::StopAll;
    Send(c);
}

void Mixer::SetMasterVolume(float volume) {
    // The control side's own copy; the mixing side keeps master_ and receives the value through
    // the queue.
    masterRequested_ = Sanitize(volume, kMaxVolume);
    Command c;
    c.op = Op::Master;
    c.volume = masterRequested_;
    Send(c);
}

// Reads the snapshot from the end of the last Mix, so a voice just started reads as not sounding
// until the next one.
bool Mixer::IsSounding(VoiceHandle voice) const {
    if (voice == 0) return false;
    for (size_t i = 0; i < voices_.size(); ++i)
        if (sounding_[i].load(std::memory_order_relaxed) == voice) return true;
    return false;
}

Mixer::Voice* Mixer::Find(VoiceHandle h) {
    for (Voice& v : voices_)
        if (v.clip && v.handle == h) return &v;
    return nullptr;
}

// Takes a free slot first, then the oldest voice that does not loop, and a loop only when all
// voices loop. With a loop of serial 3 and one-shots 5 and 7, serial 5 is replaced. There is at
// least one slot, so this always returns a voice.
Mixer::Voice& Mixer::Allocate() {
    Voice* oldest = nullptr;
    Voice* oldestOneShot = nullptr;
    for (Voice& v : voices_) {
        if (!v.clip) return v;
        if (!oldest || v.serial < oldest->serial) oldest = &v;
        if (!v.loop && (!oldestOneShot || v.serial < oldestOneShot->serial)) oldestOneShot = &v;
    }
    return oldestOneShot ? *oldestOneShot : *oldest;
}

void Mixer::Apply(const Command& c) {
    switch (c.op) {
        case Op::Play: {
            // MixVoice reads a first sample without checking, so an empty clip must never get a
            // slot.
            if (!c.clip || c.clip->samples.empty() || c.clip->sampleRate <= 0) return;
            const Voice* lead = c.inStepWith ? Find(c.inStepWith) : nullptr;
            // Sharing a position makes sense only for equal sample counts and rates. Otherwise the
            // voice falls back to startSeconds.
            const bool inStep = lead && !lead->stopping &&
                                lead->clip->samples.size() == c.clip->samples.size() &&
                                lead->clip->sampleRate == c.clip->sampleRate;
            const uint64_t leadPos = inStep ? lead->pos : 0;  // read before the new voice may take its slot
            Voice& v = Allocate();
            v.clip = c.clip;
            v.handle = c.voice;
            v.serial = nextSerial_++;
            // Clip samples per output frame at pitch 1: a 22050 Hz clip in a 44100 Hz mix gives
            // 0.5.
            v.rateRatio = static_cast<double>(c.clip->sampleRate) / sampleRate_;
            const double startSample = c.startSeconds * c.clip->sampleRate;
            const double n = static_cast<double>(c.clip->samples.size());
            // A start at or past the end begins at 0.
            v.pos = inStep ? leadPos : startSample < n ? static_cast<uint64_t>(startSample * kFixedOne) : 0;
            v.volume = c.volume;
            v.gain = c.volume;
            v.gainStep = 0.0f;
            v.rampLeft = 0;
            v.pitch = c.pitch;
            v.loop = c.flag;
            v.stopping = false;
            v.heard = false;
            Place(v, c.pan);
            break;
        }
        case Op::Pan:
            if (Voice* v = Find(c.voice)) Place(*v, c.pan);
            break;
        case Op::Stop:
            // A repeated stop is ignored so it cannot restart the fade. The slot stays taken until
            // the fade is mixed, unless the voice was never heard.
            if (Voice* v = Find(c.voice); v && !v->stopping) {
                v->stopping = true;
                Retarget(*v, 0.0f);
            }
            break;
        case Op::Volume:
            // A stopping voice ignores volume changes, which would otherwise bring it back up
            // during its fade.
            if (Voice* v = Find(c.voice); v && !v->stopping) Retarget(*v, c.volume);
            break;
        case Op::Pitch:
            if (Voice* v = Find(c.voice)) v->pitch = c.pitch;
            break;
        case Op::Loop:
            if (Voice* v = Find(c.voice)) v->loop = c.flag;
            break;
        case Op::StopAll:
            for (Voice& v : voices_) {
                if (!v.clip || v.stopping) continue;
                v.stopping = true;
                Retarget(v, 0.0f);
            }
            break;
        case Op::Master:
            master_ = c.volume;
            masterRampLeft_ = kRampFrames;
            // Starts from the gain reached so far, so a change during a ramp does not jump.
            masterStep_ = (master_ - masterGain_) / static_cast<float>(kRampFrames);
            break;
    }
}

void Mixer::Retarget(Voice& v, float volume) {
    v.volume = volume;
    // A voice started and changed before any of it was mixed (a player silenced in the start that
    // played it) has nothing to ramp from: it starts at the new volume.
    if (!v.heard) {
        v.gain = volume;
        v.rampLeft = 0;
        v.gainStep = 0;
        // Nothing of it was mixed, so there is no fade to wait for and the slot is freed at once.
        if (v.stopping) v.clip = nullptr;
        return;
    }
    v.rampLeft = kRampFrames;
    // Spreads the change evenly over the ramp to avoid a click: from gain 1 to 0, each frame takes
    // off 1/kRampFrames.
    v.gainStep = (volume - v.gain) / static_cast<float>(kRampFrames);
}

// Balance panning: the centre plays at full level on both sides; a voice to one side keeps its level
// there and drops by up to kPanDepth on the other. NaN reads as the centre.
void Mixer::Place(Voice& v, float pan) {
    // Only NaN differs from itself, and clamp would let it through.
    const float p = pan == pan ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    v.left = p > 0 ? 1.0f - kPanDepth * p : 1.0f;
    v.right = p < 0 ? 1.0f + kPanDepth * p : 1.0f;
}

// Adds one voice to the chunk, reading the clip at a fractional position and interpolating between
// neighbouring samples. Works on local copies of position and ramp and writes them back at the
// end.
void Mixer::MixVoice(Voice& v, float* left, float* right, int frames) {
    if (v.pitch <= 0.0f) {
        // Silent but alive: the position holds, the gain still settles.
        const int n = std::min(frames, v.rampLeft);
        v.rampLeft -= n;
        // Applies the ramp frames in one go, so a stop still completes while the pitch is 0.
        v.gain = v.rampLeft == 0 ? v.volume : v.gain + v.gainStep * n;
        if (v.stopping && v.rampLeft == 0) v.clip = nullptr;
        return;
    }

    const float* data = v.clip->samples.data();
    const uint64_t n = v.clip->samples.size();
    const uint64_t end = n << 32;
    // The advance per output frame, rounded to the nearest unit. Pitch 2 with ratio 0.5 gives
    // exactly one sample.
    const uint64_t step = static_cast<uint64_t>(v.pitch * v.rateRatio * kFixedOne + 0.5);
    uint64_t pos = v.pos;
    float gain = v.gain;
    int rampLeft = v.rampLeft;
    bool ended = false;
    for (int i = 0; i < frames; ++i) {
        if (rampLeft > 0) {
            gain += v.gainStep;
            // Lands on the exact target, removing the rounding error of the added steps.
            if (--rampLeft == 0) gain = v.volume;
        }
        const uint64_t idx = pos >> 32;
        const float frac = static_cast<float>(pos & 0xffffffffu) * (1.0f / 4294967296.0f);
        const float s0 = data[idx];
        // After the last sample a loop blends into its first one, keeping the seam smooth; other
        // clips blend to silence.
        const float s1 = idx + 1 < n ? data[idx + 1] : (v.loop ? data[0] : 0.0f);
        const float s = (s0 + (s1 - s0) * frac) * gain;
        left[i] += s * v.left;
        right[i] += s * v.right;
        pos += step;
        if (pos >= end) {
            if (!v.loop) {
                ended = true;
                break;
            }
            // A remainder rather than one subtraction, since a step can be longer than the clip:
            // in a 3-sample loop, 2.5 plus 4 gives 6.5 and wraps to 0.5.
            pos %= end;
        }
        if (v.stopping && rampLeft == 0) {
            ended = true;
            break;
        }
    }
    v.pos = pos;
    v.gain = gain;
    v.rampLeft = rampLeft;
    // From here on volume changes ramp instead of jumping.
    v.heard = true;
    if (ended) v.clip = nullptr;
}

// The limiter's gain for a frame whose loudest channel is `peak`: it drops at once to what keeps the
// frame at kCeiling, holds a moment, then glides back toward 1.
float Mixer::Limit(float peak) {
    if (limitHold_ > 0) {
        --limitHold_;
    } else if (limitGain_ < 1.0f) {
        // The tiny constant lets the glide actually arrive at 1, where ever smaller steps would be
        // lost to float rounding.
        limitGain_ = std::min(1.0f, limitGain_ + (1.0f - limitGain_) * limitRise_ + 1e-7f);
    }
    if (peak * limitGain_ > kCeiling) {
        // Scales this very frame to the ceiling: a peak of 2 gets gain kCeiling / 2. Every new
        // overshoot restarts the hold, about 441 frames at 44100 Hz.
        limitGain_ = kCeiling / peak;
        limitHold_ = static_cast<int>(kLimitHoldSeconds * sampleRate_);
    }
    return limitGain_;
}

// Accepts at most kChunkFrames frames, because each half of the scratch buffer holds that many.
void Mixer::MixChunk(float* out, int frames) {
    float* left = scratch_.data();
    float* right = left + kChunkFrames;
    std::fill(left, left + frames, 0.0f);
    std::fill(right, right + frames, 0.0f);
    for (Voice& v : voices_)
        if (v.clip) MixVoice(v, left, right, frames);

    for (int i = 0; i < frames; ++i) {
        if (masterRampLeft_ > 0) {
            masterGain_ += masterStep_;
            if (--masterRampLeft_ == 0) masterGain_ = master_;
        }
        float l = left[i] * masterGain_, r = right[i] * masterGain_;
        // Mono output averages the sides before the limiter, so the peak is measured on what is
        // really played.
        if (channels_ == 1) l = r = 0.5f * (l + r);
        float peak = std::max(std::fabs(l), std::fabs(r));
        if (!(peak <= 1e30f)) {  // NaN or infinity: a broken clip must not poison the limiter
            l = r = 0.0f;
            peak = 0.0f;
        }
        // One gain for both sides keeps the stereo balance unchanged while limiting.
        const float g = Limit(peak);
        l *= g;
        r *= g;
        float* frame = out + static_cast<ptrdiff_t>(i) * channels_;
        frame[0] = l;
        if (channels_ > 1) frame[1] = r;
        // Channels beyond the first two get the average of the limited pair.
        for (int ch = 2; ch < channels_; ++ch) frame[ch] = 0.5f * (l + r);
    }
}

void Mixer::Mix(float* out, int frames) {
    // The whole queue is applied before any frame is mixed, so changes take effect at the start of
    // a Mix call, in the order sent.
    Command c;
    while (commands_.Pop(c)) Apply(c);
    while (frames > 0) {
        // A request of 2500 frames is mixed as 1024, 1024 and 452.
        const int n = std::min(frames, kChunkFrames);
        MixChunk(out, n);
        out += static_cast<ptrdiff_t>(n) * channels_;
        frames -= n;
    }
    int active = 0;
    for (size_t i = 0; i < voices_.size(); ++i) {
        const bool on = voices_[i].clip != nullptr;
        active += on ? 1 : 0;
        // Publishes the handle, or 0 for a free slot, for IsSounding to read.
        sounding_[i].store(on ? voices_[i].handle : 0, std::memory_order_relaxed);
    }
    activeCount_.store(active, std::memory_order_relaxed);
}
