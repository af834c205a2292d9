// Files a settings store must survive: special files in the file's place, a second game on the folder,
// saves that keep failing, and a store that may not write yet.
#include "platform/settings/FileSettingsStore.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "platform/settings/SettingsTestDir.h"

namespace {

using FileSettingsHostileFileTest = SettingsDirTest;

// Opening must warn once and use the backup, and a later save must fail without disturbing the
// pipe.
TEST_F(FileSettingsHostileFileTest, NamedPipeIsLeftAloneAndNothingIsSaved) {
    ASSERT_EQ(::mkfifo(File("settings.json").c_str(), 0600), 0);
    WriteText(File("settings.json.bak"), R"({"playerMoney": 30})");

    std::unique_ptr<FileSettingsStore> store;
    // Opening a pipe that no one writes to would wait for ever; the store must not even try to read it.
    std::string warnings = StderrOf([&] { store = std::make_unique<FileSettingsStore>(dir); });
    EXPECT_EQ(store->GetInt("playerMoney"), 30) << "the backup is used";
    EXPECT_EQ(LineCount(warnings), 1) << warnings;
    EXPECT_NE(warnings.find("named pipe"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("left it alone"), std::string::npos) << warnings;

    store->SetInt("playerMoney", 40);
    // The pipe still occupies the settings path, so the changed value has nowhere to go and Flush
    // reports failure.
    std::string later = StderrOf([&] { EXPECT_FALSE(store->Flush()); });
    struct stat info {};
    // lstat looks at the entry itself and does not open it, so this check cannot hang on the pipe.
    ASSERT_EQ(::lstat(File("settings.json").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe is neither moved nor replaced";
    EXPECT_EQ(NamesIn(dir, "settings.json.corrupt-"), std::vector<std::string>{});
    EXPECT_EQ(LineCount(later), 1) << later;
    std::filesystem::remove(File("settings.json"));  // let the destructor's save go through quietly
}

// Unlike the pipe, a link can be moved out of the way, so this store recovers fully: it takes the
// backup's values and saves them to a new regular file.
TEST_F(FileSettingsHostileFileTest, LinkToADeviceIsKeptAsideAndTheBackupUsed) {
    // /dev/zero never ends: reading it whole would take all memory.
    std::filesystem::create_symlink("/dev/zero", File("settings.json"));
    WriteText(File("settings.json.bak"), R"({"Kill1": 1})");

    std::unique_ptr<FileSettingsStore> store;
    std::string warnings = StderrOf([&] { store = std::make_unique<FileSettingsStore>(dir); });
    EXPECT_EQ(store->GetInt("Kill1"), 1);
    EXPECT_EQ(LineCount(warnings), 1) << warnings;
    EXPECT_NE(warnings.find("link to a device"), std::string::npos) << warnings;
    const auto aside = NamesIn(dir, "settings.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_symlink(File(aside[0]))) << "the link itself is moved, not what it names";
    EXPECT_EQ(std::filesystem::read_symlink(File(aside[0])), "/dev/zero");

    // Destroying the store saves the recovered values, which is why the next start finds a regular
    // file and prints nothing.
    store.reset();
    std::string later = StderrOf([&] { EXPECT_EQ(FileSettingsStore(dir).GetInt("Kill1"), 1); });
    EXPECT_EQ(later, "") << "a good settings file was written back";
}

// Needs a real second process, because stores within one process share the folder. Two pipes keep
// the order fixed: the child reports on the first once its store is open, then waits on the second
// until the parent has finished its checks.
TEST_F(FileSettingsHostileFileTest, SecondProcessOnTheFolderSaysSoAndSavesNothing) {
    { FileSettingsStore(dir).SetInt("playerMoney", 360); }
    // The temporary store above saved when it was destroyed, so this is the text that must still
    // be there after the second game has tried to write 0.
    const auto saved = ReadText(File("settings.json"));

    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The first game: holds the folder until told to end.
        FileSettingsStore first(dir);
        char byte = 1;
        // _Exit ends the child without running destructors or returning into the test framework.
        // The codes 3 and 4 tell a failed write from a failed read, and the parent accepts only 0.
        if (::write(ready[1], &byte, 1) != 1) std::_Exit(3);
        if (::read(release[0], &byte, 1) != 1) std::_Exit(4);
        std::_Exit(0);
    }
    char byte = 0;
    // Blocks until the child has built its store; without this wait the parent could take the
    // folder first.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);

    {
        std::unique_ptr<FileSettingsStore> second;
        std::string warnings = StderrOf([&] { second = std::make_unique<FileSettingsStore>(dir); });
        EXPECT_EQ(second->GetInt("playerMoney"), 360) << "the second game still reads the progress";
        EXPECT_EQ(LineCount(warnings), 1) << warnings;
        EXPECT_NE(warnings.find("in use by another running squarefall"), std::string::npos) << warnings;
        EXPECT_NE(warnings.find("will not save"), std::string::npos) << warnings;
        second->SetInt("playerMoney", 0);
        // The captured part covers both the explicit Flush and the destructor's own attempt to
        // save, so neither may print anything.
        std::string later = StderrOf([&] {
            EXPECT_FALSE(second->Flush());
            second.reset();
        });
        EXPECT_EQ(later, "") << "said once at the start, not at every save";
    }
    EXPECT_EQ(ReadText(File("settings.json")), saved) << "the running game's progress is not overwritten";

    // The child is let go only after the file was compared, so the folder was held during all the
    // checks above.
    ASSERT_EQ(::write(release[1], &byte, 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);

    // Once the first game has ended the folder is free again.
    std::string warnings = StderrOf([&] {
        FileSettingsStore again(dir);
        again.SetInt("playerMoney", 370);
        EXPECT_TRUE(again.Flush());
    });
    EXPECT_EQ(warnings, "");
    EXPECT_EQ(FileSettingsStore(dir).GetInt("playerMoney"), 370);
}

// The inner store closes before the outer one saves. That order matters: it shows that closing one
// store does not give up the folder for the rest of the process.
TEST_F(FileSettingsHostileFileTest, StoresOfOneProcessShareTheFolder) {
    FileSettingsStore a(dir);
    std::string warnings = StderrOf([&] {
        FileSettingsStore b(dir);
        b.SetInt("Kill2", 1);
        EXPECT_TRUE(b.Flush());
    });
    EXPECT_EQ(warnings, "");
    a.SetInt("Kill3", 1);
    EXPECT_TRUE(a.Flush()) << "the lock stays held after the other store of the process closed";
}

/// Every write fails as on a full disk; counts the tries.
class FullDiskStore : public FileSettingsStore {
public:
    using FileSettingsStore::FileSettingsStore;
    // Counts calls, whether they fail or succeed, so a test can tell how often a save got as far
    // as writing.
    int writes = 0;
    // Clearing this makes later writes go through to the real implementation, as if space had been
    // freed.
    bool full = true;

protected:
    // errno is set right before the return because the store takes the reason for its warning from
    // it.
    bool WriteBytes(int fd, std::string_view bytes) override {
        ++writes;
        if (!full) return FileSettingsStore::WriteBytes(fd, bytes);
        errno = ENOSPC;
        return false;
    }
};

// One try per frame would make 3000 writes. The bounds of 2 and 20 leave room for the exact
// waiting times to change while still requiring both retries and growing pauses.
TEST_F(FileSettingsHostileFileTest, FailingSaveBacksOffAndWarnsOnce) {
    FullDiskStore store(dir);
    store.SetInt("playerMoney", 5);
    std::string warnings = StderrOf([&] {
        for (int frame = 0; frame < 3000; ++frame) store.FrameEnded();
    });
    EXPECT_GE(store.writes, 2) << "it keeps trying";
    EXPECT_LE(store.writes, 20) << "not every frame";
    EXPECT_EQ(LineCount(warnings), 1) << warnings;
    EXPECT_TRUE(store.dirty());

    // Once there is room again a save goes through within the longest wait, 30 s of frames.
    store.full = false;
    // 30 s at 30 frames a second is 900 frames; one more covers a wait that ends on the last of
    // them. The loop stops as soon as the store is clean.
    for (int frame = 0; frame < 901 && store.dirty(); ++frame) store.FrameEnded();
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(FileSettingsStore(dir).GetInt("playerMoney"), 5);
}

// The ten failing frames put the store into its waiting period. Exactly one more write afterwards
// shows that Flush neither waits for that period to end nor tries twice.
TEST_F(FileSettingsHostileFileTest, ExplicitFlushAfterFailuresTriesAtOnce) {
    FullDiskStore store(dir);
    store.SetInt("playerMoney", 5);
    StderrOf([&] {
        for (int frame = 0; frame < 10; ++frame) store.FrameEnded();
    });
    const int before = store.writes;
    store.full = false;
    EXPECT_TRUE(store.Flush()) << "the save at exit is not skipped by the back-off";
    EXPECT_EQ(store.writes, before + 1);
}

// Goes through three stores: one on a folder that doesn't exist, one on a damaged file that is
// never committed, and one that is committed. Only the last may touch the disk.
TEST_F(FileSettingsHostileFileTest, StoreWaitingForCommitChangesNothingOnDisk) {
    const std::string fresh = File("not-yet");
    {
        std::string warnings = StderrOf([&] {
            FileSettingsStore store(fresh, FileSettingsStore::Writes::kOnCommit);
            // The store is destroyed with this change pending, so the destructor must hold back as
            // well.
            store.SetInt("playerMoney", 999);
        });
        EXPECT_EQ(warnings, "");
    }
    EXPECT_FALSE(std::filesystem::exists(fresh)) << "not even the folder is made";

    WriteText(File("settings.json"), "{oops");
    WriteText(File("settings.json.bak"), R"({"Kill1": 1})");
    {
        std::string warnings = StderrOf([&] {
            FileSettingsStore store(dir, FileSettingsStore::Writes::kOnCommit);
            EXPECT_EQ(store.GetInt("Kill1"), 1) << "the backup is read at once";
            EXPECT_FALSE(store.Flush());
        });
        EXPECT_EQ(warnings, "") << "the damage is reported when it is dealt with";
    }
    // The full listing shows that the damaged file was not moved aside and no temporary file was
    // made.
    EXPECT_EQ(NamesIn(dir), (std::vector<std::string>{"settings.json", "settings.json.bak"}));
    EXPECT_EQ(ReadText(File("settings.json")), "{oops");

    std::string warnings = StderrOf([&] {
        FileSettingsStore store(dir, FileSettingsStore::Writes::kOnCommit);
        // Commit does the repair that was put off, with its single warning. The destructor then
        // saves Kill1, taken from the backup, together with the new Kill2.
        store.Commit();
        store.SetInt("Kill2", 1);
    });
    EXPECT_EQ(LineCount(warnings), 1) << warnings;
    EXPECT_EQ(NamesIn(dir, "settings.json.corrupt-").size(), 1u);
    const SettingsStore::Values expected{{"Kill1", 1}, {"Kill2", 1}};
    EXPECT_EQ(FileSettingsStore(dir).values(), expected);
}

}  // namespace
