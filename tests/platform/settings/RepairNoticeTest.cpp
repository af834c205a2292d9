// A repaired settings or options file is told to the player once, in words that say what happened.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/settings/FileSettingsStore.h"
#include "platform/settings/SettingsTestDir.h"

namespace {

using RepairNoticeTest = SettingsDirTest;

struct RepairCase {
    const char* file;
    const char* main;    // contents of the main file (null: missing)
    const char* backup;  // contents of its backup (null: missing)
    const char* notice;  // what the player is told ("" for nothing)
};

TEST_F(RepairNoticeTest, ARepairedFileIsToldOnceAndAGoodOneNever) {
    const RepairCase cases[] = {
        {"settings.json", "{broken", R"({"Kill1": 1})",
         "The progress file was damaged: its last good copy was restored"},
        {"settings.json", "{broken", "{also broken",
         "The progress file was damaged: it could not be restored, so the progress start anew"},
        {"settings.json", nullptr, R"({"Kill1": 1})",
         "The progress file was missing: its last good copy was restored"},
        {"options.json", "[1, 2]", R"({"musicVolume": 40})",
         "The options file was damaged: its last good copy was restored"},
        {"settings.json", R"({"Kill1": 1})", R"({"Kill1": 0})", ""},
        {"settings.json", nullptr, nullptr, ""},
    };
    for (const RepairCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " main " + (c.main ? c.main : "missing") + ", backup " +
                     (c.backup ? c.backup : "missing"));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (c.main) WriteText(File(c.file), c.main);
        if (c.backup) WriteText(File(std::string(c.file) + ".bak"), c.backup);
        std::unique_ptr<FileSettingsStore> store;
        StderrOf([&] { store = std::make_unique<FileSettingsStore>(dir, c.file); });
        EXPECT_EQ(store->TakeRepairNotice(), c.notice);
        EXPECT_EQ(store->TakeRepairNotice(), "") << "told once";
    }
}

}  // namespace
