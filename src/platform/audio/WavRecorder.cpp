/*
 * Streams 16-bit PCM audio to disk behind a header that is written twice. Open puts down a header
 * with a data size of zero, Write converts and appends samples while counting frames, and Close
 * seeks back to fill in the real size. A failed write does not stop the recording: it sets
 * failed_, which Close turns into its false result.
 */
#include "platform/audio/WavRecorder.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace {

void Put16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The canonical 44-byte header of a PCM WAV file holding `dataBytes` bytes of samples.
void MakeHeader(uint8_t* h, int rate, int channels, uint32_t dataBytes) {
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36, plus the samples.
    Put32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1);  // PCM
    Put16(h + 22, static_cast<uint16_t>(channels));
    Put32(h + 24, static_cast<uint32_t>(rate));
    Put32(h + 28, static_cast<uint32_t>(rate * channels * 2));
    Put16(h + 32, static_cast<uint16_t>(channels * 2));
    Put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, dataBytes);
}

}  // namespace

WavRecorder::~WavRecorder() {
    std::string ignored;
    Close(ignored);
}

bool WavRecorder::Open(const std::string& path, int sampleRate, int channels, std::string& error) {
    // Finishes any recording still open, so its header gets its size before file_ is replaced.
    Close(error);
    error.clear();
    if (sampleRate <= 0 || channels < 1 || channels > 8) {
        error = path + ": cannot record " + std::to_string(channels) + " channels at " +
                std::to_string(sampleRate) + " Hz";
        return false;
    }
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = path + ": cannot create the recording (" + std::strerror(errno) + ")";
        return false;
    }
    path_ = path;
    sampleRate_ = sampleRate;
    channels_ = channels;
    frames_ = 0;
    failed_ = false;
    uint8_t header[44];
    MakeHeader(header, sampleRate_, channels_, 0);
    failed_ = std::fwrite(header, 1, sizeof header, file_) != sizeof header;
    return true;
}

void WavRecorder::Write(const float* interleaved, int frames) {
    if (!file_ || frames <= 0) return;
    const size_t n = static_cast<size_t>(frames) * static_cast<size_t>(channels_);
    buffer_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        // NaN and infinities become silence, since lround has no usable result for them. The scale
        // maps 1.0 to 32767 and -1.0 to -32767, so -32768 never appears.
        const float s = std::isfinite(interleaved[i]) ? std::clamp(interleaved[i], -1.0f, 1.0f) : 0.0f;
        const int16_t v = static_cast<int16_t>(std::lround(s * 32767.0f));
        // WAV data is little-endian.
        uint8_t* b = reinterpret_cast<uint8_t*>(&buffer_[i]);
        b[0] = static_cast<uint8_t>(v & 0xff);
        b[1] = static_cast<uint8_t>((static_cast<uint16_t>(v) >> 8) & 0xff);
    }
    if (std::fwrite(buffer_.data(), sizeof(int16_t), n, file_) != n) failed_ = true;
    frames_ += static_cast<uint64_t>(frames);
}

bool WavRecorder::Close(std::string& error) {
    if (!file_) return true;
    const uint64_t bytes = frames_ * static_cast<uint64_t>(channels_) * 2;
    uint8_t header[44];
    // The cap leaves room for the 36 that MakeHeader adds: 0xffffffd0 + 36 = 0xfffffff4 still fits
    // in 32 bits.
    MakeHeader(header, sampleRate_, channels_, static_cast<uint32_t>(std::min<uint64_t>(bytes, 0xffffffd0u)));
    if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(header, 1, sizeof header, file_) != sizeof header)
        failed_ = true;
    // fclose flushes what stdio still buffers, so a full disk may first show up here.
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    if (failed_) {
        error = path_ + ": the recording could not be written completely";
        return false;
    }
    return true;
}
