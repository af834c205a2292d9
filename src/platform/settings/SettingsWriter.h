#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

/// Runs one save at a time away from the caller's thread, so writing a file and waiting for the disk to
/// sync it never holds up a frame. A save is a function returning "" or what went wrong; its result is
/// taken back on the caller's thread. Where the build has no threads (the web build) a save runs at once,
/// inside Start(), behind the same interface.
class SettingsWriter {
public:
    /// One save: returns "" when it succeeded, else what failed.
    using Job = std::function<std::string()>;

    SettingsWriter() = default;
    /// Waits for the save in progress, then ends the thread.
    ~SettingsWriter();
    SettingsWriter(const SettingsWriter&) = delete;
    SettingsWriter& operator=(const SettingsWriter&) = delete;

    /// Starts `job` (on the writer thread, started on first use); false, doing nothing, while a save runs.
    bool Start(Job job);
    /// True while a save runs.
    bool busy() const;
    /// The result of a save that has ended since the last call, or nothing; never waits.
    std::optional<std::string> TakeResult();
    /// Waits until no save runs, then returns what TakeResult would.
    std::optional<std::string> Wait();

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Job> job_;             // handed to the thread, taken when it starts
    bool running_ = false;               // a job was handed over and has not ended
    bool stop_ = false;                  // the thread ends once idle
    std::optional<std::string> result_;  // of the last job that ended, until taken
    std::thread thread_;
};
