/*
 * Converts elapsed game time into whole frames and pulls them in blocks from the attached mixer,
 * or as silence, through one reused buffer that also feeds the recorder.
 */
#include "platform/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Mixer.h"
#include "platform/audio/WavRecorder.h"

namespace {
constexpr int kBlockFrames = 2048;
constexpr double kMaxAdvanceSeconds = 10.0;
}  // namespace

NullAudioDevice::NullAudioDevice(int sampleRate, int channels)
    : sampleRate_(std::max(1, sampleRate)),
      channels_(std::clamp(channels, 1, 8)),
      buffer_(static_cast<size_t>(kBlockFrames) * static_cast<size_t>(channels_)) {}

void NullAudioDevice::Advance(double seconds) {
    // The negated comparison turns away NaN as well as zero and negative times.
    if (!(seconds > 0.0)) return;
    pending_ += std::min(seconds, kMaxAdvanceSeconds) * sampleRate_;
    long long frames = static_cast<long long>(std::floor(pending_));
    // At 44100 Hz, 0.0001 s is 4.41 frames: 4 are mixed now and 0.41 waits in pending_.
    pending_ -= static_cast<double>(frames);
    while (frames > 0) {
        const int n = static_cast<int>(std::min<long long>(frames, kBlockFrames));
        if (mixer_)
            mixer_->Mix(buffer_.data(), n);
        else
            std::fill(buffer_.begin(), buffer_.end(), 0.0f);
        if (recorder_) recorder_->Write(buffer_.data(), n);
        frames -= n;
        framesMixed_ += n;
    }
}
