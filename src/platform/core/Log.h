#pragma once
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

/// Writes one of the game's plain log lines, exactly as given, to the log's output (standard output
/// unless SetLogOutput chose another).
void LogLine(std::string_view line);
/// Where the plain log lines go from now on: a file the caller keeps open, or null for nowhere (a desktop
/// start keeps them out of the journal). Captures still see every line.
void SetLogOutput(std::FILE* out);
/// Writes an engine warning to standard error, prefixed with "squarefall: ".
void Warn(std::string_view message);
/// Writes a warning only the first time this key is seen by the log: once in the run, or once while a
/// LogCapture lives (each capture keeps its own record of the keys it has seen).
void WarnOnce(std::string_view key, std::string_view message);
/// Warns that a file the run was asked to write (a state dump, trace, recording, screenshot) could not be
/// written; the app then ends the run with a non-zero exit code.
void OutputFailed(std::string_view message);
/// How many outputs failed since the last ResetOutputFailures (the app resets it when a run starts).
int OutputFailures();
void ResetOutputFailures();

/// Collects log lines while it lives (tests use it); lines still reach standard output unless muted.
/// Warn-once keys are counted afresh inside each capture, so what a test sees does not depend on what
/// ran before it in the same process.
class LogCapture {
public:
    explicit LogCapture(bool mute = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    /// The lines logged since this capture began.
    const std::vector<std::string>& lines() const { return lines_; }
    /// Warnings written since this capture began.
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    friend void LogLine(std::string_view);
    friend void Warn(std::string_view);
    friend void WarnOnce(std::string_view, std::string_view);
    std::vector<std::string> lines_;
    std::vector<std::string> warnings_;
    std::set<std::string, std::less<>> warnedKeys_;
    bool mute_;
    LogCapture* previous_;
};
