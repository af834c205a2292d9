// What a store finds after a crash or a full disk interrupted an earlier run: the file gone with only its
// backup left, or the file and its backup two links to one file. Nothing stored may be lost.
#include "platform/settings/FileSettingsStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include <gtest/gtest.h>

#include "platform/settings/SettingsTestDir.h"

namespace {

using FileSettingsRecoveryTest = SettingsDirTest;

// One start of a store whose main file is absent. An empty expected means nothing could be
// recovered: it turns off the write-back checks and, when there is a backupText, turns on the
// check that the damaged backup was set aside.
struct MissingCase {
    const char* name;
    const char* fileName;    // the store's file
    const char* backupText;  // nullptr: no backup either
    SettingsStore::Values expected;
    // An empty string asks for complete silence, not merely for a warning with no special words.
    const char* warning;  // the whole warning after "squarefall: ", with <file> and <bak> for the paths
};

// Each row that expects values also has a backupText, which lets the test compare the backup with
// that pointer without a null check.
const MissingCase kMissingCases[] = {
    {"ProgressFromBackup",
     "settings.json",
     R"({"Kill1": 1, "playerMoney": 30})",
     {{"Kill1", 1}, {"playerMoney", 30}},
     "settings file <file> is missing; loaded its backup <bak>; saved its values again as <file>"},
    {"OptionsFromBackup",
     "options.json",
     R"({"musicVolume": 40})",
     {{"musicVolume", 40}},
     "options file <file> is missing; loaded its backup <bak>; saved its values again as <file>"},
    {"CorruptBackup",
     "settings.json",
     R"({"Kill1": "yes"})",
     {},
     "settings file <file> is missing and its backup <bak> is corrupt too"},
    {"CorruptOptionsBackup",
     "options.json",
     "{",
     {},
     "options file <file> is missing and its backup <bak> is corrupt too"},
    {"NothingAtAll", "settings.json", nullptr, {}, ""},
};

std::string Fill(std::string text, const std::string& file) {
    for (const auto& [mark, value] :
         {std::pair<std::string, std::string>{"<file>", file}, {"<bak>", file + ".bak"}}) {
        // The search restarts at the beginning after each replacement, so a value must not contain
        // its own mark or the loop would not end.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
            text.replace(at, mark.size(), value);
    }
    return text;
}

class FileSettingsMissingTest : public SettingsDirTest, public testing::WithParamInterface<MissingCase> {};

TEST_P(FileSettingsMissingTest, BackupIsLoadedAndWrittenBackAtOnce) {
    const MissingCase& c = GetParam();
    const std::string path = File(c.fileName);
    const std::string bak = path + ".bak";
    if (c.backupText != nullptr) WriteText(bak, c.backupText);

    std::unique_ptr<FileSettingsStore> store;
    // The store is built inside the capture but held outside it, so that the load warnings are
    // collected and the same store can still be examined and saved later.
    std::string warnings = StderrOf([&] { store = std::make_unique<FileSettingsStore>(dir, c.fileName); });
    EXPECT_EQ(store->values(), c.expected);
    const std::string expectedWarning = Fill(c.warning, path);
    if (expectedWarning.empty()) {
        EXPECT_EQ(warnings, "");
    } else {
        EXPECT_EQ(LineCount(warnings), 1) << warnings;
        // rfind with position 0 tests for a prefix: the line has to begin with the expected text,
        // and whatever follows is left open.
        EXPECT_EQ(warnings.rfind("squarefall: " + expectedWarning, 0), 0u) << warnings;
    }

    if (!c.expected.empty()) {
        // Written back before anything else happens: a crash now still finds the progress in the file.
        SettingsStore::Values onDisk;
        std::string problem;
        // ParseText reads the file without opening a second store, which might itself load a
        // backup and hide that the file was not written.
        ASSERT_TRUE(FileSettingsStore::ParseText(ReadText(path).value_or(""), onDisk, problem)) << problem;
        EXPECT_EQ(onDisk, c.expected);
        EXPECT_FALSE(store->dirty());
        EXPECT_EQ(ReadText(bak), c.backupText) << "the backup is not touched by the write-back";
    }
    // Only the two rows with a corrupt backup get here. The damaged text has to survive under a
    // new name, because the saves below may need the .bak name again.
    if (c.backupText != nullptr && c.expected.empty()) {
        const auto aside = NamesIn(dir, std::string(c.fileName) + ".bak.corrupt-");
        ASSERT_EQ(aside.size(), 1u) << "the damaged backup is kept aside, never overwritten";
        EXPECT_EQ(ReadText(File(aside[0])), c.backupText);
    }

    // The next save keeps the recovered progress as its backup, and the next start is silent.
    store->SetInt("Kill2", 1);
    ASSERT_TRUE(store->Flush());
    // The first store is closed before the next one opens the same folder, so two stores never
    // work on these files together.
    store.reset();
    SettingsStore::Values after = c.expected;
    after["Kill2"] = 1;
    std::string later = StderrOf([&] { EXPECT_EQ(FileSettingsStore(dir, c.fileName).values(), after); });
    EXPECT_EQ(later, "");
    // For ProgressFromBackup the written-back file held Kill1 1 and playerMoney 30. Saving Kill2
    // makes that file the backup, so the backup must not contain Kill2. Values are compared, not
    // text, since the store lays out its JSON differently from the one-line text in the table.
    if (!c.expected.empty()) {
        SettingsStore::Values backup;
        std::string problem;
        ASSERT_TRUE(FileSettingsStore::ParseText(ReadText(bak).value_or(""), backup, problem)) << problem;
        EXPECT_EQ(backup, c.expected) << "the last good copy survives the first save";
    }
}

// The row's name becomes the last part of the test name, as in .../ProgressFromBackup, so it must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(AllMissing, FileSettingsMissingTest, testing::ValuesIn(kMissingCases),
                         [](const testing::TestParamInfo<MissingCase>& param) { return param.param.name; });

TEST_F(FileSettingsRecoveryTest, StoreWaitingForCommitWritesTheBackupBackOnlyAtCommit) {
    WriteText(File("settings.json.bak"), R"({"Kill3": 1})");
    std::string warnings;
    {
        FileSettingsStore store(dir, FileSettingsStore::Writes::kOnCommit);
        // The constructor ran outside the capture, so the single line counted below has to come
        // from this read or from the Commit.
        warnings = StderrOf([&] { EXPECT_EQ(store.GetInt("Kill3"), 1); });
        EXPECT_FALSE(std::filesystem::exists(File("settings.json"))) << "nothing is written before Commit";
        warnings += StderrOf([&] { store.Commit(); });
        // Checked while the store is still alive, so that a save made by its destructor cannot be
        // mistaken for the work of Commit.
        EXPECT_EQ(ReadText(File("settings.json")).has_value(), true);
    }
    EXPECT_EQ(LineCount(warnings), 1) << warnings;
    EXPECT_EQ(FileSettingsStore(dir).GetInt("Kill3"), 1);
}

TEST_F(FileSettingsRecoveryTest, DamagedOptionsFileIsNamedAsTheOptions) {
    // The text stops after the colon, as a half-finished write would leave it, and there is no
    // backup to fall back on.
    WriteText(File("options.json"), "{\"musicVolume\": ");
    std::string warnings =
        StderrOf([&] { EXPECT_TRUE(FileSettingsStore(dir, "options.json").values().empty()); });
    EXPECT_EQ(LineCount(warnings), 1) << warnings;
    EXPECT_EQ(warnings.rfind("squarefall: options file " + File("options.json") + " is corrupt (", 0), 0u)
        << warnings;
    EXPECT_NE(warnings.find("so options start at their defaults\n"), std::string::npos) << warnings;
    for (const char* progress : {"settings file", "settings start"})
        EXPECT_EQ(warnings.find(progress), std::string::npos) << "the progress was not damaged: " << warnings;
}

TEST_F(FileSettingsRecoveryTest, FileAndBackupLinkedToOneFileLeaveNoStrayAfterTheNextSave) {
    {
        // Leaving the scope destroys the store, which saves the pending value and so creates
        // settings.json.
        FileSettingsStore store(dir);
        store.SetInt("playerMoney", 10);
    }
    // A crash after the backup was linked into place but before the new file was renamed over the old.
    std::filesystem::remove(File("settings.json.bak"));
    // On POSIX, rename does nothing and still reports success when both names are links to the
    // same file. A save that renames over the backup in this state can therefore leave its
    // temporary name behind, which is what the listings below look for.
    ASSERT_EQ(::link(File("settings.json").c_str(), File("settings.json.bak").c_str()), 0);
    const auto old = ReadText(File("settings.json"));

    std::string warnings = StderrOf([&] {
        FileSettingsStore store(dir);
        EXPECT_EQ(store.GetInt("playerMoney"), 10);
        store.SetInt("playerMoney", 20);
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(NamesIn(dir), (std::vector<std::string>{"settings.json", "settings.json.bak"}))
            << "no temporary file stays behind";
        // The second save starts from whatever the first one left, so it shows that the folder is
        // back to normal and not just tidy once.
        store.SetInt("playerMoney", 30);
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(NamesIn(dir), (std::vector<std::string>{"settings.json", "settings.json.bak"}));
    });
    EXPECT_EQ(warnings, "");
    EXPECT_EQ(FileSettingsStore(dir).GetInt("playerMoney"), 30);
    SettingsStore::Values backup;
    std::string problem;
    ASSERT_TRUE(
        FileSettingsStore::ParseText(ReadText(File("settings.json.bak")).value_or(""), backup, problem));
    // The money goes 10, 20, 30 over the saves, so the file ends with 30 and the backup with 20. A
    // backup still sharing its file with the main name would show 30.
    EXPECT_EQ(backup.at("playerMoney"), 20) << "the backup is the file before the last save";
    struct stat a {
    }, b{};
    ASSERT_EQ(::stat(File("settings.json").c_str(), &a), 0);
    ASSERT_EQ(::stat(File("settings.json.bak").c_str(), &b), 0);
    // Inode numbers are unique only within one file system; both names are in the same folder, so
    // different numbers do mean different files.
    EXPECT_NE(a.st_ino, b.st_ino) << "the two names are separate files again";
    EXPECT_NE(old, ReadText(File("settings.json")));
}

}  // namespace
