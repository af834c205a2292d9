/*
 * Routes log lines and warnings to the innermost live LogCapture first, then to their streams
 * unless that capture is muted. Shared globals hold the capture, the output file and the failure
 * count, without locking.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <set>

namespace {
LogCapture* g_capture = nullptr;
std::FILE* g_logOut = stdout;
int g_outputFailures = 0;
}  // namespace

// Captures form a stack through previous_, so they must be destroyed in reverse order of creation.
LogCapture::LogCapture(bool mute) : mute_(mute), previous_(g_capture) {
    g_capture = this;
}
LogCapture::~LogCapture() {
    g_capture = previous_;
}

void LogLine(std::string_view line) {
    if (g_capture) {
        g_capture->lines_.emplace_back(line);
        if (g_capture->mute_) return;
    }
    if (!g_logOut) return;
    std::fwrite(line.data(), 1, line.size(), g_logOut);
    std::fputc('\n', g_logOut);
}

void SetLogOutput(std::FILE* out) {
    g_logOut = out;
}

void Warn(std::string_view message) {
    if (g_capture) {
        g_capture->warnings_.emplace_back(message);
        if (g_capture->mute_) return;
    }
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "squarefall: %.*s\n", static_cast<int>(message.size()), message.data());
}

void WarnOnce(std::string_view key, std::string_view message) {
    static std::set<std::string, std::less<>> runKeys;
    std::set<std::string, std::less<>>& seen = g_capture ? g_capture->warnedKeys_ : runKeys;
    if (seen.contains(key)) return;
    seen.emplace(key);
    Warn(message);
}

void OutputFailed(std::string_view message) {
    ++g_outputFailures;
    Warn(message);
}

int OutputFailures() {
    return g_outputFailures;
}

void ResetOutputFailures() {
    g_outputFailures = 0;
}
