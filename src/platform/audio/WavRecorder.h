#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

/// Writes interleaved float frames to a 16-bit PCM WAV file (headless runs record what the mixer
/// produced with it). Samples are clamped to -1..1. The header is completed by Close.
class WavRecorder {
public:
    WavRecorder() = default;
    WavRecorder(const WavRecorder&) = delete;
    WavRecorder& operator=(const WavRecorder&) = delete;
    /// Closes the file if still open.
    ~WavRecorder();

    /// Creates or truncates `path`; false with a message naming the file when it cannot.
    bool Open(const std::string& path, int sampleRate, int channels, std::string& error);
    /// Appends `frames` interleaved frames (frames * channels floats). Ignored when not open.
    void Write(const float* interleaved, int frames);
    /// Completes the header and closes; false with a message if the data did not reach the disk.
    bool Close(std::string& error);

    /// Whether a file is open.
    bool isOpen() const { return file_ != nullptr; }
    /// Frames written so far.
    uint64_t framesWritten() const { return frames_; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    int sampleRate_ = 0;
    int channels_ = 0;
    uint64_t frames_ = 0;
    bool failed_ = false;
    std::vector<int16_t> buffer_;
};
