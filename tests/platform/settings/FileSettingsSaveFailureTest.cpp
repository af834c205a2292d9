// Saves that fail or crash halfway must leave the last good file whole and loadable.
#include "platform/settings/FileSettingsStore.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "platform/settings/SettingsTestDir.h"

namespace {

/// Writes the first half of the new file, then reports a full disk.
class HalfWriteStore : public FileSettingsStore {
public:
    using FileSettingsStore::FileSettingsStore;

protected:
    // errno is set after the real write, which may change it. The bytes already written stay in
    // the temporary file, so the store has something partial to clean up.
    bool WriteBytes(int fd, std::string_view bytes) override {
        FileSettingsStore::WriteBytes(fd, bytes.substr(0, bytes.size() / 2));
        errno = ENOSPC;
        return false;
    }
};

/// Writes the first half of the new file, then the process dies on the spot.
class CrashingStore : public FileSettingsStore {
public:
    using FileSettingsStore::FileSettingsStore;

protected:
    // _Exit runs no destructors and none of the store's cleanup, which leaves the disk as a sudden
    // death would.
    bool WriteBytes(int fd, std::string_view bytes) override {
        FileSettingsStore::WriteBytes(fd, bytes.substr(0, bytes.size() / 2));
        std::_Exit(kCrashed);
    }

public:
    // Differs from the 0 of a normal end, so the parent can tell a death inside the write from a
    // save that never got there.
    static constexpr int kCrashed = 42;
};

// Starts each test from a settings file that was really saved, and keeps its exact text for
// comparison.
class FileSettingsSaveFailureTest : public SettingsDirTest {
protected:
    void SetUp() override {
        // Comes first, because the store below needs the folder that the base fixture provides.
        SettingsDirTest::SetUp();
        {
            FileSettingsStore store(dir);
            store.SetInt("playerMoney", 10);
            store.SetInt("Kill1", 1);
        }
        // A missing file becomes an empty string here, so the next check catches both a missing
        // and an empty file.
        good = ReadText(File("settings.json")).value_or("");
        ASSERT_FALSE(good.empty());
    }

    /// The last good values are what a fresh start loads, without any warning.
    void ExpectGoodFileLoads() {
        std::string warnings = StderrOf([&] {
            FileSettingsStore store(dir);
            EXPECT_EQ(store.GetInt("playerMoney"), 10);
            EXPECT_EQ(store.GetInt("Kill1"), 1);
        });
        EXPECT_EQ(warnings, "");
    }

    // Text of the settings file before the test's failing save; an interrupted save must leave it
    // byte for byte the same.
    std::string good;
};

// All checks run while the store is alive. In the base class's destructor virtual calls no longer
// reach the override, so the save made there uses the real WriteBytes and can put 99 into the
// file.
TEST_F(FileSettingsSaveFailureTest, FailedWriteLeavesTheOldFileAndStaysDirty) {
    HalfWriteStore store(dir);
    store.SetInt("playerMoney", 99);
    bool saved = true;
    std::string warnings = StderrOf([&] { saved = store.Flush(); });

    EXPECT_FALSE(saved);
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.GetInt("playerMoney"), 99);
    EXPECT_EQ(ReadText(File("settings.json")), good);
    EXPECT_TRUE(NamesIn(dir, "settings.json.tmp-").empty()) << "the partial temporary file is removed";
    EXPECT_EQ(LineCount(warnings), 1) << warnings;
    EXPECT_NE(warnings.find("cannot save settings file " + store.path()), std::string::npos) << warnings;
    EXPECT_NE(warnings.find(std::strerror(ENOSPC)), std::string::npos) << warnings;
    ExpectGoodFileLoads();
}

// The crash happens in a forked child, so the test process survives to inspect what is left on
// disk.
TEST_F(FileSettingsSaveFailureTest, CrashMidSaveLeavesTheOldFileWholeAndLoadable) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CrashingStore store(dir);
        store.SetInt("playerMoney", 99);
        store.Flush();
        // If Flush came back, this 0 would differ from kCrashed and stop the parent at its exit
        // status check.
        std::_Exit(0);  // not reached when the crash happens inside the write
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), CrashingStore::kCrashed) << "the save never reached the write";

    EXPECT_EQ(ReadText(File("settings.json")), good);
    // The temporary name ends in the id of the process that wrote it, which is how the parent
    // finds the child's file.
    const std::string leftover = File("settings.json.tmp-" + std::to_string(child));
    auto partial = ReadText(leftover);
    ASSERT_TRUE(partial.has_value()) << "the crash left its partial temporary file behind";
    EXPECT_FALSE(partial->empty());

    // waitpid has already collected the child, so its id no longer stands for a running process
    // and loading may remove the file.
    ExpectGoodFileLoads();
    EXPECT_FALSE(std::filesystem::exists(leftover)) << "loading clears the dead save's temporary file";
}

// Follows the warning through a full cycle: the first failure is reported, the same failure again
// is silent, and a good save in between makes the next failure worth reporting once more.
TEST_F(FileSettingsSaveFailureTest, RemovedFolderFailsUntilItIsBack) {
    const std::string sub = File("sub");
    FileSettingsStore store(sub);
    store.SetInt("Music", 1);
    // The store created this folder when it was opened; removing it now makes the save fail with
    // ENOENT.
    std::filesystem::remove_all(sub);

    bool saved = true;
    std::string warnings = StderrOf([&] { saved = store.Flush(); });
    EXPECT_FALSE(saved);
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.GetInt("Music"), 1);
    EXPECT_EQ(LineCount(warnings), 1) << warnings;
    EXPECT_NE(warnings.find(store.path()), std::string::npos) << warnings;
    EXPECT_NE(warnings.find(std::strerror(ENOENT)), std::string::npos) << warnings;

    std::string repeated = StderrOf([&] { saved = store.Flush(); });
    EXPECT_FALSE(saved);
    EXPECT_EQ(repeated, "") << "the same failure again, every frame, is not warned about again";

    // Only the folder comes back, not the file, so the save has to write everything from the
    // values still held in memory.
    std::filesystem::create_directory(sub);
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(FileSettingsStore(sub).GetInt("Music"), 1);

    std::filesystem::remove_all(sub);
    store.SetInt("Music", 0);
    std::string again = StderrOf([&] { saved = store.Flush(); });
    EXPECT_FALSE(saved);
    EXPECT_EQ(LineCount(again), 1) << "a failure after a good save is news again: " << again;
}

// Covers a failure later than the write itself: the new content is complete in its temporary file,
// but the settings path can't be replaced.
TEST_F(FileSettingsSaveFailureTest, FailureAfterTheTemporaryFileIsWrittenCleansUp) {
    FileSettingsStore store(dir);
    store.SetInt("playerMoney", 99);
    // Something else replaced the settings file by a folder: keeping a backup of it fails.
    const std::string path = store.path();
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    // The file inside gives the folder contents to lose; finding it unchanged afterwards shows
    // that the failed save did not clear the folder away.
    WriteText(path + "/inside", "x");

    bool saved = true;
    std::string warnings = StderrOf([&] { saved = store.Flush(); });
    EXPECT_FALSE(saved);
    EXPECT_TRUE(store.dirty());
    EXPECT_NE(warnings.find(path), std::string::npos) << warnings;
    EXPECT_EQ(ReadText(path + "/inside"), "x");
    EXPECT_TRUE(NamesIn(dir, "settings.json.tmp-").empty()) << "no temporary file may be left";
    std::filesystem::remove_all(path);  // let the destructor's save succeed quietly
}

}  // namespace
