#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class Engine;

/// --profile FILE: one JSON line per frame with the engine's phase times (milliseconds) and what the
/// scene held: its objects, and its physics world's bodies, fixtures, contacts and trigger overlaps.
///     {"frame":12,"scene":"LVL1","ms":{"input":0.01,"physics":0.21,"updates":0.05,"routines":0.01,
///      "cleanup":0.00,"draw":0.00,"total":0.28},"objects":412,"bodies":96,"fixtures":101,"contacts":37,
///      "overlaps":4}
class FrameProfile {
public:
    /// Opens `path` for writing and turns the engine's phase clocks on; null with `error` naming the file
    /// when it cannot be opened.
    static std::unique_ptr<FrameProfile> Open(Engine& engine, const std::string& path, std::string& error);
    ~FrameProfile();
    FrameProfile(const FrameProfile&) = delete;
    FrameProfile& operator=(const FrameProfile&) = delete;

    /// Writes the line of frame `frame`, just run. False once a write failed (`error` says why).
    bool Record(Engine& engine, int64_t frame, std::string& error);
    /// The line of frame `frame` of `engine`, without its newline.
    static std::string Line(Engine& engine, int64_t frame);

private:
    FrameProfile(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
    std::FILE* file_;
    std::string path_;
};
