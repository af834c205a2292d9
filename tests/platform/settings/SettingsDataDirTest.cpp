/*
 * Checks which folder the settings store picks from the environment, and that a
 * default-constructed store really writes there. A table of XDG_DATA_HOME and HOME values runs
 * against DefaultDataDir; the last test then saves a value through one store and reads it back
 * through another. ScopedEnv sets each variable and its destructor puts the old state back, so one
 * case cannot influence the next. The environment belongs to the whole process, so these tests
 * must not share it with other threads.
 */
#include "platform/settings/FileSettingsStore.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/settings/SettingsTestDir.h"

namespace {

/// Sets or clears an environment variable for the test's lifetime, then restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string before Set runs, because setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        Set(value);
    }
    ~ScopedEnv() { Set(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    const char* name_;
    // Empty means the variable did not exist, so the destructor unsets it instead of leaving it
    // set to an empty string.
    std::optional<std::string> old_;
};

struct DataDirCase {
    const char* name;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string expected;
};

void PrintTo(const DataDirCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingsDataDirTest : public testing::TestWithParam<DataDirCase> {};

TEST_P(SettingsDataDirTest, FollowsXdgThenHome) {
    const auto& c = GetParam();
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(FileSettingsStore::DefaultDataDir(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Env, SettingsDataDirTest,
    testing::Values(DataDirCase{"XdgSet", "/xdg/data", "/home/p", "/xdg/data/squarefall"},
                    DataDirCase{"XdgUnset", std::nullopt, "/home/p", "/home/p/.local/share/squarefall"},
                    DataDirCase{"XdgEmpty", "", "/home/p", "/home/p/.local/share/squarefall"},
                    DataDirCase{"XdgRelativeIsIgnored", "rel/data", "/home/p",
                                "/home/p/.local/share/squarefall"},
                    DataDirCase{"XdgWithoutHome", "/xdg", std::nullopt, "/xdg/squarefall"},
                    DataDirCase{"Neither", std::nullopt, std::nullopt, "./squarefall-data"},
                    DataDirCase{"EmptyHome", std::nullopt, "", "./squarefall-data"}),
    [](const auto& tp) { return std::string(tp.param.name); });

using SettingsDefaultStoreTest = SettingsDirTest;

TEST_F(SettingsDefaultStoreTest, DefaultStoreLivesInTheDataDir) {
    ScopedEnv xdg("XDG_DATA_HOME", dir);
    {
        // The inner scope ends this store before a second one opens the folder, so the value
        // checked below cannot come from this object.
        FileSettingsStore store;
        EXPECT_EQ(store.path(), dir + "/squarefall/settings.json");
        store.SetInt("FirstHardcode", 1);
    }
    EXPECT_EQ(FileSettingsStore(dir + "/squarefall").GetInt("FirstHardcode"), 1);
}

}  // namespace
