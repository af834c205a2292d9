/*
 * Drives the store through saving, reopening, switching folders and recovering from damage, using
 * real files in a fresh folder per test. A common pattern is to let one store write and then ask a
 * second one what it loads, so that the disk is checked and not the first store's memory. This
 * needs the first store to have flushed, been destroyed or moved to another folder before the
 * second one reads. Standard error is captured where warnings matter, since their number and
 * wording are part of what is tested. The last part runs one test body over a table of damaged
 * texts, each combined with three states of the backup.
 */
#include "platform/settings/FileSettingsStore.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "platform/settings/SettingsTestDir.h"

namespace {

using FileSettingsStoreTest = SettingsDirTest;

// Tells whether a file was written again: replacing it by a rename changes the inode, and writing
// into it in place changes the modification time.
struct FileId {
    ino_t inode = 0;
    timespec mtime{};
};

// EXPECT is used because gtest's ASSERT macros work only in functions returning void. A failed
// stat marks the test as failed, but the function still returns.
FileId IdOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return {info.st_ino, info.st_mtim};
}

// Compared field by field because timespec has no equality operator.
void ExpectSameFile(const FileId& a, const FileId& b) {
    EXPECT_EQ(a.inode, b.inode);
    EXPECT_EQ(a.mtime.tv_sec, b.mtime.tv_sec);
    EXPECT_EQ(a.mtime.tv_nsec, b.mtime.tv_nsec);
}

TEST_F(FileSettingsStoreTest, ValuesSurviveARestart) {
    // The keys Music and music differ only in case and must stay separate, and the two limits show
    // that the full int32_t range survives the trip through text.
    const SettingsStore::Values written = {{"FirstHardcode", 1},
                                           {"weapon-1", 1},
                                           {"music", 5},
                                           {"Music", 0},
                                           {"low", std::numeric_limits<int32_t>::min()},
                                           {"high", std::numeric_limits<int32_t>::max()}};
    {
        FileSettingsStore store(dir);
        for (const auto& [key, value] : written) store.SetInt(key, value);
        EXPECT_TRUE(store.Flush());
        EXPECT_FALSE(store.dirty());
    }
    FileSettingsStore reopened(dir);
    EXPECT_EQ(reopened.values(), written);
    EXPECT_FALSE(reopened.dirty());
    // A key that was never stored reads as 0, so GetInt alone cannot tell it from a stored 0;
    // HasKey can.
    EXPECT_EQ(reopened.GetInt("never"), 0);
}

TEST_F(FileSettingsStoreTest, DestructorSavesPendingChanges) {
    { FileSettingsStore(dir).SetInt("playerMoney", 250); }
    // The temporary store above is destroyed at the end of its own statement, so its save is
    // complete before this one opens the folder.
    EXPECT_EQ(FileSettingsStore(dir).GetInt("playerMoney"), 250);
}

TEST_F(FileSettingsStoreTest, FileIsPrettySortedJsonObject) {
    FileSettingsStore store(dir);
    store.SetInt("b", -5);
    store.SetInt("B", 2);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush());
    // Keys are sorted by character code, not alphabetically: B is 66 and a is 97, so the capital
    // comes first although b was set before it.
    EXPECT_EQ(ReadText(store.path()), "{\n    \"B\": 2,\n    \"a\": 1,\n    \"b\": -5\n}\n");
    EXPECT_EQ(store.path(), File("settings.json"));
}

TEST_F(FileSettingsStoreTest, NothingIsWrittenWhileNothingChanged) {
    {
        FileSettingsStore store(dir);
        // Flush with nothing pending counts as success, so callers need not check dirty() first.
        EXPECT_TRUE(store.Flush());
    }
    EXPECT_TRUE(NamesIn(dir).empty()) << "no file for a store that was never written";

    { FileSettingsStore(dir).SetInt("Sound", 1); }
    // Taken after the writing store is gone; from here on, any save would show up as a changed
    // inode or time.
    const FileId before = IdOf(File("settings.json"));
    {
        FileSettingsStore store(dir);
        store.SetInt("Sound", 1);  // the value it already has
        EXPECT_FALSE(store.dirty());
        EXPECT_TRUE(store.Flush());
    }
    ExpectSameFile(before, IdOf(File("settings.json")));
    EXPECT_EQ(NamesIn(dir), std::vector<std::string>{"settings.json"}) << "no backup: nothing was saved";
}

TEST_F(FileSettingsStoreTest, SaveKeepsThePreviousFileAsBackup) {
    FileSettingsStore store(dir);
    store.SetInt("playerMoney", 10);
    ASSERT_TRUE(store.Flush());
    const auto first = ReadText(store.path());
    store.SetInt("playerMoney", 20);
    ASSERT_TRUE(store.Flush());

    // Compared as text: the backup is the earlier file itself, still with 10, not a fresh copy of
    // the new values.
    EXPECT_EQ(ReadText(store.backupPath()), first);
    EXPECT_EQ(FileSettingsStore(dir).GetInt("playerMoney"), 20);
    EXPECT_EQ(NamesIn(dir), (std::vector<std::string>{"settings.json", "settings.json.bak"}))
        << "no temporary file may be left after a save";
}

TEST_F(FileSettingsStoreTest, KeysTheGameDoesNotKnowAreKept) {
    WriteText(File("settings.json"), R"({"Music": 1, "fromAnOlderVersion": 42})");
    {
        FileSettingsStore store(dir);
        // Changing one known key makes the destructor save. The unknown key survives only if
        // loading kept it among the values.
        store.SetInt("Music", 0);
    }
    FileSettingsStore reopened(dir);
    EXPECT_EQ(reopened.GetInt("fromAnOlderVersion"), 42);
    EXPECT_EQ(reopened.GetInt("Music"), 0);
}

TEST_F(FileSettingsStoreTest, OpenCreatesTheFolderAndAMissingFileIsSilent) {
    const std::string nested = File("a/b/squarefall");
    std::string warnings = StderrOf([&] {
        // The store lives and dies inside the capture, so creating the folders, finding no file
        // and saving on destruction must all stay silent.
        FileSettingsStore store(nested);
        EXPECT_TRUE(store.values().empty());
        store.SetInt("Kill1", 1);
    });
    EXPECT_EQ(warnings, "");
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_EQ(FileSettingsStore(nested).GetInt("Kill1"), 1);
}

TEST_F(FileSettingsStoreTest, OpenSavesToTheOldFolderBeforeSwitching) {
    const std::string other = File("other");
    FileSettingsStore store(dir);
    // Left unsaved on purpose, so that the switch below is what has to write it to the old folder.
    store.SetInt("hat3", 1);
    EXPECT_TRUE(store.Open(other));
    // Open replaces the values instead of merging them: a key from the old folder must not leak
    // into the new one.
    EXPECT_FALSE(store.HasKey("hat3"));
    EXPECT_EQ(store.path(), other + "/settings.json");
    EXPECT_EQ(FileSettingsStore(dir).GetInt("hat3"), 1);
}

// Returns the id of a process that has certainly ended, by starting a child and waiting for it.
pid_t DeadProcessId() {
    pid_t child = ::fork();
    // _exit skips the exit handlers and the flushing of stdio buffers that the child inherited, so
    // no test output appears twice.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // By now waitpid has reaped the child. Without that it would remain as a zombie, whose id
    // still counts as existing when probed with a signal.
    return child;
}

TEST_F(FileSettingsStoreTest, StaleTemporaryFileOfAnEndedProcessIsIgnoredAndRemoved) {
    WriteText(File("settings.json"), R"({"playerMoney": 10})");
    const std::string stale = File("settings.json.tmp-" + std::to_string(DeadProcessId()));
    // The parent of the test program stands in for another running process, whose id is neither
    // the test's own nor an ended one.
    const std::string live = File("settings.json.tmp-" + std::to_string(::getppid()));
    // Each temporary file has its own amount, so a store that wrongly loaded one would report 99
    // or 77 and not 10.
    WriteText(stale, R"({"playerMoney": 99)");
    WriteText(live, R"({"playerMoney": 77})");

    std::string warnings = StderrOf([&] { EXPECT_EQ(FileSettingsStore(dir).GetInt("playerMoney"), 10); });
    EXPECT_EQ(warnings, "");
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(live)) << "a running process may be in the middle of its save";
}

TEST_F(FileSettingsStoreTest, UnreadableFileIsMovedAsideAndTheBackupLoaded) {
    std::filesystem::create_directory(File("settings.json"));  // reading it fails
    // An entry inside the folder shows later that the whole folder was renamed, not removed and
    // made anew.
    WriteText(File("settings.json/inside"), "x");
    WriteText(File("settings.json.bak"), R"({"Kill2": 1})");

    std::unique_ptr<FileSettingsStore> store;
    std::string warnings = StderrOf([&] { store = std::make_unique<FileSettingsStore>(dir); });

    EXPECT_EQ(store->GetInt("Kill2"), 1);
    EXPECT_EQ(LineCount(warnings), 1) << warnings;
    // Reading a folder as a file fails with EISDIR, and the warning must pass on the system's own
    // words for it.
    EXPECT_NE(warnings.find(std::strerror(EISDIR)), std::string::npos) << warnings;
    const auto aside = NamesIn(dir, "settings.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadText(File(aside[0] + "/inside")), "x") << "the unreadable entry is kept whole";
}

TEST_F(FileSettingsStoreTest, CorruptNameNeverReplacesAnEarlierOne) {
    // The moved-aside name carries the time to the second; occupy the next few seconds' names and
    // their first numbered variant so the store has to count on to -2.
    std::vector<std::string> occupied;
    // end is fixed once, so this covers the current second and the next two. With two names for
    // each, six are occupied, and the store has to open within that time to meet one of them.
    for (std::time_t t = std::time(nullptr), end = t + 3; t < end; ++t) {
        std::tm local{};
        // The stamps are in local time and must match the store's format exactly, or the occupied
        // names would not collide with its choice.
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        for (const char* suffix : {"", "-1"}) {
            occupied.push_back("settings.json.corrupt-" + std::string(stamp) + suffix);
            // Each file contains its own name, so the check below notices one that was overwritten
            // as well as one that was exchanged with another.
            WriteText(File(occupied.back()), "earlier " + occupied.back());
        }
    }
    WriteText(File("settings.json"), "{oops");
    StderrOf([&] { FileSettingsStore store(dir); });

    for (const auto& name : occupied) EXPECT_EQ(ReadText(File(name)), "earlier " + name);
    auto names = NamesIn(dir, "settings.json.corrupt-");
    ASSERT_EQ(names.size(), occupied.size() + 1);
    std::string added;
    for (const auto& name : names) {
        if (std::find(occupied.begin(), occupied.end(), name) == occupied.end()) added = name;
    }
    // With the plain name and -1 taken for that second, the first free name ends in -2.
    EXPECT_EQ(added.substr(added.size() - 2), "-2") << added;
    EXPECT_EQ(ReadText(File(added)), "{oops");
}

// ---- corrupt files: every kind of damage, with a good, a missing and a bad backup ----

struct CorruptCase {
    const char* name;
    const char* text;
    const char* problem;  // part of the warning that says what is wrong
};

// Texts too big to write out: 100,000 levels of nesting, and a valid store far larger than any real one.
const std::string kDeepNesting = "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
// The 120,000 entries come to about 2.3 million bytes, more than twice the 1024 KiB limit. The
// closing "last" entry uses up the final comma, so the text is valid JSON and size is the only
// reason to reject it.
const std::string kHugeStore = [] {
    std::string text = "{";
    for (int n = 0; n < 120000; ++n) text += "\"key" + std::to_string(n) + "\": " + std::to_string(n) + ",\n";
    return text + "\"last\": 0}";
}();
// Long enough to show that the warning quotes only the start of a value.
const std::string kLongValue = "{\"playerName\": \"" + std::string(5000, 'x') + "\"}";

// Some rows hold pointers into the strings above, so those must be defined first: objects in one
// source file are initialized in order of definition. The range rows sit right at the edge, with
// 2147483648 one above the largest int32_t and -2147483649 one below the smallest. 1e400 is
// different: it exceeds even a double, so the parser rejects it before any range check.
const CorruptCase kCorruptCases[] = {
    {"BadSyntax", "{\n    \"Music\": 1,\n}\n", "line 3"},
    {"Empty", "", "the file is empty"},
    {"Blank", "\n  \n", "the file is empty"},
    {"HalfWritten", "{\n    \"Music\": 1,\n    \"So", "line 3"},
    {"NotAnObject", "[1, 2, 3]", "the top level is array, not an object"},
    {"StringValue", R"({"Music": 1, "Sound": "on"})", R"(key "Sound" has "on", not an integer)"},
    {"FloatValue", R"({"MaxHealth": 3.5})", R"(key "MaxHealth" has 3.5, not an integer)"},
    {"WholeFloatValue", R"({"MaxHealth": 3.0})", "not an integer"},
    {"BoolValue", R"({"Music": true})", "not an integer"},
    {"NullValue", R"({"Music": null})", "not an integer"},
    {"TooLarge", R"({"playerMoney": 2147483648})",
     R"(key "playerMoney" has 2147483648, outside the 32-bit integer range)"},
    {"TooSmall", R"({"playerMoney": -2147483649})", "-2147483649, outside the 32-bit integer range"},
    {"HugeUnsigned", R"({"playerMoney": 18446744073709551615})", "outside the 32-bit integer range"},
    {"BeyondDouble", R"({"playerMoney": 1e400})", "number overflow"},
    {"BareBeyondDouble", "2e312", "number overflow"},
    {"DeepNesting", kDeepNesting.c_str(), "nests more than"},
    {"HugeFile", kHugeStore.c_str(), "larger than 1024 KiB"},
    {"LongString", kLongValue.c_str(), "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"..., not an integer"},
    {"ArrayValue", R"({"Music": [1, 2, 3]})", R"(key "Music" has an array, not an integer)"},
};

// The values index kBackupNames below, so the order of the two lists must stay the same.
enum class Backup { kGood, kMissing, kCorrupt };

// gtest finds PrintTo by argument type and uses it when it prints parameters; the short name
// replaces a dump of the struct's raw bytes.
void PrintTo(const CorruptCase& c, std::ostream* out) {
    *out << c.name;
}
void PrintTo(Backup b, std::ostream* out) {
    *out << static_cast<int>(b);
}

// Joins both parts into one unique name: Empty with kMissing gives EmptyNoBackup.
std::string CorruptCaseName(const testing::TestParamInfo<std::tuple<CorruptCase, Backup>>& info) {
    static const char* const kBackupNames[] = {"GoodBackup", "NoBackup", "BadBackup"};
    return std::string(std::get<0>(info.param).name) +
           kBackupNames[static_cast<int>(std::get<1>(info.param))];
}

class FileSettingsCorruptTest : public SettingsDirTest,
                                public testing::WithParamInterface<std::tuple<CorruptCase, Backup>> {};

TEST_P(FileSettingsCorruptTest, IsKeptAsideWithOneWarningAndTheBackupIsUsed) {
    const auto& [bad, backup] = GetParam();
    const std::string path = File("settings.json");
    const std::string bak = File("settings.json.bak");
    const std::string badBackupText = R"({"Kill1": "yes"})";
    WriteText(path, bad.text);
    if (backup == Backup::kGood) WriteText(bak, R"({"Kill1": 1, "playerMoney": 30})");
    if (backup == Backup::kCorrupt) WriteText(bak, badBackupText);

    // The store starts in another folder so that the damaged one is loaded through Open, whose
    // result can be checked; a constructor returns none.
    auto store = std::make_unique<FileSettingsStore>(File("elsewhere"));
    bool opened = true;
    std::string warnings = StderrOf([&] { opened = store->Open(dir); });
    // Open reports false even when the backup supplied all the values: the result tells that the
    // file was damaged, not that data was lost.
    EXPECT_FALSE(opened);

    const auto aside = NamesIn(dir, "settings.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u) << warnings;
    // No -1 or similar may follow the time, since no earlier file occupies the name in this new
    // folder.
    EXPECT_TRUE(testing::internal::RE::FullMatch(aside[0], "settings\\.json\\.corrupt-[0-9]{8}-[0-9]{6}"))
        << aside[0];
    EXPECT_EQ(ReadText(File(aside[0])), bad.text) << "the bad file must be kept byte for byte";
    // A good backup is written back at once; with nothing recovered there is nothing to write yet.
    EXPECT_EQ(std::filesystem::exists(path), backup == Backup::kGood);

    // Even when both files are corrupt there is one line for both, so the checks below look for
    // each part within the same text.
    EXPECT_EQ(LineCount(warnings), 1) << warnings;
    EXPECT_LT(warnings.size(), 1000u) << "the warning quotes a bounded part of the file";
    EXPECT_EQ(warnings.rfind("squarefall: settings file " + path + " is corrupt (", 0), 0u) << warnings;
    EXPECT_NE(warnings.find(bad.problem), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("kept it as " + File(aside[0])), std::string::npos) << warnings;
    EXPECT_NE(warnings.find(bak), std::string::npos) << warnings;

    const SettingsStore::Values expected = backup == Backup::kGood
                                               ? SettingsStore::Values{{"Kill1", 1}, {"playerMoney", 30}}
                                               : SettingsStore::Values{};
    EXPECT_EQ(store->values(), expected);
    if (backup == Backup::kGood) {
        EXPECT_NE(warnings.find("loaded the backup " + bak), std::string::npos);
    }
    if (backup == Backup::kCorrupt) {
        const auto bakAside = NamesIn(dir, "settings.json.bak.corrupt-");
        ASSERT_EQ(bakAside.size(), 1u);
        EXPECT_EQ(ReadText(File(bakAside[0])), badBackupText);
        EXPECT_NE(warnings.find("kept it as " + File(bakAside[0])), std::string::npos) << warnings;
    }

    // The recovered values are written back, so the next start loads them with no warning,
    // and neither the kept-aside file nor the good backup is touched by that save.
    store.reset();
    // Without a good backup this start finds neither name, because the bad files were moved aside.
    // It counts as a first start, empty and silent.
    std::string later = StderrOf([&] { EXPECT_EQ(FileSettingsStore(dir).values(), expected); });
    EXPECT_EQ(later, "");
    EXPECT_EQ(ReadText(File(aside[0])), bad.text);
    if (backup == Backup::kGood) {
        // The backup still has its one-line layout; a copy saved by the store would be indented.
        EXPECT_EQ(ReadText(bak), R"({"Kill1": 1, "playerMoney": 30})");
    }
}

// 19 kinds of damage with 3 backup states make 57 tests, so a new row in the table adds three.
INSTANTIATE_TEST_SUITE_P(AllDamage, FileSettingsCorruptTest,
                         testing::Combine(testing::ValuesIn(kCorruptCases),
                                          testing::Values(Backup::kGood, Backup::kMissing, Backup::kCorrupt)),
                         CorruptCaseName);

}  // namespace
