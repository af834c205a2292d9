// End-of-frame saves on the store's writer thread: a frame never waits for the disk, the writer keeps its
// own copy of the values, and a crash, a full disk or the end of the run loses nothing already saved.
#include "platform/settings/FileSettingsStore.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "platform/settings/SettingsTestDir.h"

namespace {

using namespace std::chrono_literals;

/// Holds every write until the test lets it go; counts the writes started.
class HeldWriteStore : public FileSettingsStore {
public:
    explicit HeldWriteStore(const std::string& dir) : FileSettingsStore(dir) { SaveInBackground(); }
    ~HeldWriteStore() override {
        Release();
        FinishSaves();
    }

    /// Waits (at most 10 s) until `n` writes have started.
    bool WaitForWrites(int n) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 10s, [&] { return started_ >= n; });
    }
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    int started() {
        std::lock_guard lock(mutex_);
        return started_;
    }

protected:
    bool WriteBytes(int fd, std::string_view bytes) override {
        std::unique_lock lock(mutex_);
        ++started_;
        changed_.notify_all();
        changed_.wait_for(lock, 10s, [&] { return released_; });
        lock.unlock();
        return FileSettingsStore::WriteBytes(fd, bytes);
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int started_ = 0;
    bool released_ = false;
};

/// Every write fails as on a full disk until `full` is cleared.
class FullDiskStore : public FileSettingsStore {
public:
    explicit FullDiskStore(const std::string& dir) : FileSettingsStore(dir) { SaveInBackground(); }
    ~FullDiskStore() override { FinishSaves(); }
    std::atomic<int> writes{0};
    std::atomic<bool> full{true};

protected:
    bool WriteBytes(int fd, std::string_view bytes) override {
        ++writes;
        if (!full) return FileSettingsStore::WriteBytes(fd, bytes);
        errno = ENOSPC;
        return false;
    }
};

/// Writes half of the new file on the writer thread, then the whole process dies.
class CrashingStore : public FileSettingsStore {
public:
    explicit CrashingStore(const std::string& dir) : FileSettingsStore(dir) { SaveInBackground(); }
    ~CrashingStore() override { FinishSaves(); }
    static constexpr int kCrashed = 43;

protected:
    bool WriteBytes(int fd, std::string_view bytes) override {
        FileSettingsStore::WriteBytes(fd, bytes.substr(0, bytes.size() / 2));
        std::_Exit(kCrashed);
    }
};

SettingsStore::Values OnDisk(const std::string& file) {
    SettingsStore::Values values;
    std::string problem;
    EXPECT_TRUE(FileSettingsStore::ParseText(ReadText(file).value_or(""), values, problem)) << problem;
    return values;
}

using FileSettingsBackgroundTest = SettingsDirTest;

TEST_F(FileSettingsBackgroundTest, FrameGoesOnWhileTheDiskIsSlowAndTheWriterKeepsItsSnapshot) {
    HeldWriteStore store(dir);
    store.SetInt("playerMoney", 10);
    store.FrameEnded();  // returns although the write is held
    ASSERT_TRUE(store.WaitForWrites(1));
    EXPECT_FALSE(std::filesystem::exists(store.path())) << "the held write has not reached the disk";

    // Frames go on changing the values while the writer works on its own copy.
    store.SetInt("playerMoney", 20);
    store.SetInt("Kill1", 1);
    for (int frame = 0; frame < 5; ++frame) store.FrameEnded();
    EXPECT_EQ(store.started(), 1) << "one save at a time; newer changes wait for it";
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.GetInt("playerMoney"), 20);

    store.Release();
    store.FinishSaves();
    EXPECT_EQ(OnDisk(store.path()), (SettingsStore::Values{{"playerMoney", 10}}))
        << "the snapshot, not later";

    store.FrameEnded();  // the next frame hands over the newer values
    store.FinishSaves();
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(OnDisk(store.path()), (SettingsStore::Values{{"Kill1", 1}, {"playerMoney", 20}}));
    EXPECT_EQ(NamesIn(dir), (std::vector<std::string>{"settings.json", "settings.json.bak"}));
}

TEST_F(FileSettingsBackgroundTest, SaveAtExitWaitsForTheWriterAndKeepsTheLatestValues) {
    {
        HeldWriteStore store(dir);
        store.SetInt("playerMoney", 10);
        store.FrameEnded();
        ASSERT_TRUE(store.WaitForWrites(1));
        store.SetInt("playerMoney", 30);  // changed after the snapshot, before the end of the run
        std::thread releaser([&] {
            std::this_thread::sleep_for(50ms);
            store.Release();
        });
        EXPECT_TRUE(store.Flush()) << "the exit save waits for the held one, then writes the rest";
        releaser.join();
        EXPECT_EQ(store.started(), 2);
    }
    EXPECT_EQ(FileSettingsStore(dir).GetInt("playerMoney"), 30);
}

TEST_F(FileSettingsBackgroundTest, StoreDestroyedWithAPendingChangeSavesIt) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        {
            FileSettingsStore store(dir);
            store.SaveInBackground();
            store.SetInt("Kill8", 1);
            store.FrameEnded();
            store.SetInt("playerMoney", 77);
        }
        std::_Exit(0);  // the process ends right after the store: nothing waits for a thread any more
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(OnDisk(File("settings.json")), (SettingsStore::Values{{"Kill8", 1}, {"playerMoney", 77}}));
}

TEST_F(FileSettingsBackgroundTest, CrashOnTheWriterThreadLeavesTheOldFileWhole) {
    {
        FileSettingsStore store(dir);
        store.SetInt("playerMoney", 10);
    }
    const auto good = ReadText(File("settings.json"));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CrashingStore store(dir);
        store.SetInt("playerMoney", 99);
        store.FrameEnded();
        store.FinishSaves();
        std::_Exit(0);  // not reached: the writer thread ends the process inside the write
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), CrashingStore::kCrashed) << "the save never reached the write";
    EXPECT_EQ(ReadText(File("settings.json")), good);
    std::string warnings = StderrOf([&] { EXPECT_EQ(FileSettingsStore(dir).GetInt("playerMoney"), 10); });
    EXPECT_EQ(warnings, "");
    EXPECT_TRUE(NamesIn(dir, "settings.json.tmp-").empty()) << "the next start clears the dead save's file";
}

TEST_F(FileSettingsBackgroundTest, FullDiskBacksOffWarnsOnceAndSavesWhenThereIsRoom) {
    FullDiskStore store(dir);
    store.SetInt("playerMoney", 5);
    // A frame of a real run is 33 ms, far longer than a failed write: each frame sees the last one's result.
    std::string warnings = StderrOf([&] {
        for (int frame = 0; frame < 3000; ++frame) {
            store.FrameEnded();
            store.FinishSaves();
        }
    });
    EXPECT_GE(store.writes, 2) << "it keeps trying";
    EXPECT_LE(store.writes, 20) << "not every frame";
    EXPECT_EQ(LineCount(warnings), 1) << warnings;
    EXPECT_NE(warnings.find("cannot save settings file " + store.path()), std::string::npos) << warnings;
    EXPECT_TRUE(store.dirty()) << "a failed save leaves the values unsaved";
    EXPECT_FALSE(std::filesystem::exists(store.path()));

    store.full = false;
    for (int frame = 0; frame < 901 && store.dirty(); ++frame) {
        store.FrameEnded();
        store.FinishSaves();
    }
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(OnDisk(store.path()), (SettingsStore::Values{{"playerMoney", 5}}));
}

TEST_F(FileSettingsBackgroundTest, ManyFramesOfChangesEndWithTheLastValuesOnDisk) {
    SettingsStore::Values expected;  // what the game set, last value per key
    {
        FileSettingsStore store(dir);
        store.SaveInBackground();
        for (int frame = 1; frame <= 300; ++frame) {
            const std::string key = "frame" + std::to_string(frame % 7);
            store.SetInt("playerMoney", frame);
            store.SetInt(key, frame);
            expected["playerMoney"] = frame;
            expected[key] = frame;
            store.FrameEnded();
        }
    }
    EXPECT_EQ(OnDisk(File("settings.json")), expected);
    EXPECT_EQ(NamesIn(dir, "settings.json.tmp-"), std::vector<std::string>{});
}

}  // namespace
