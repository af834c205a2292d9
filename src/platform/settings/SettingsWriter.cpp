/*
 * Passes one save at a time to a thread and keeps its result until the owner collects it. Start
 * fills job_ and raises running_; Run takes the job, then publishes result_ and lowers running_
 * under the same lock, so a waiter that sees it idle also finds the result. One condition variable
 * carries both signals, which is why every wait tests a predicate.
 */
#include "platform/settings/SettingsWriter.h"

#include <utility>

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

}  // namespace

SettingsWriter::~SettingsWriter() {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !running_; });
        stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

bool SettingsWriter::Start(Job job) {
    if (!kThreads) {
        if (running_) return false;
        result_ = job();
        return true;
    }
    {
        std::lock_guard lock(mutex_);
        if (running_) return false;
        job_ = std::move(job);
        running_ = true;
        // A result not yet taken is dropped here, so collect it before starting the next save.
        result_.reset();
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    changed_.notify_all();
    return true;
}

bool SettingsWriter::busy() const {
    std::lock_guard lock(mutex_);
    return running_;
}

std::optional<std::string> SettingsWriter::TakeResult() {
    std::lock_guard lock(mutex_);
    return std::exchange(result_, std::nullopt);
}

std::optional<std::string> SettingsWriter::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !running_; });
    return std::exchange(result_, std::nullopt);
}

void SettingsWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stop_ || job_.has_value(); });
        if (!job_) return;  // stopping, with nothing left to write
        Job job = std::move(*job_);
        job_.reset();
        // Runs unlocked so that busy, TakeResult and a refused Start need not wait for the disk.
        lock.unlock();
        std::string result = job();
        lock.lock();
        result_ = std::move(result);
        running_ = false;
        changed_.notify_all();
    }
}
