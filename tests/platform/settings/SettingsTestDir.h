#pragma once
// A fresh temporary folder per test, and small file helpers for the settings store tests.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

/// Whole contents of `path`, or nothing when it cannot be opened.
inline std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

/// Sorted names of the entries in `dir` that start with `prefix`.
inline std::vector<std::string> NamesIn(const std::string& dir, const std::string& prefix = "") {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

/// Standard error written while `action` runs.
template <typename Action>
std::string StderrOf(Action&& action) {
    testing::internal::CaptureStderr();
    action();
    return testing::internal::GetCapturedStderr();
}

inline long LineCount(const std::string& text) {
    return std::count(text.begin(), text.end(), '\n');
}

/// Fixture: `dir` is a new empty folder, removed with everything in it after the test.
class SettingsDirTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "squarefall-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    /// Path of `name` inside the test folder.
    std::string File(const std::string& name) const { return dir + "/" + name; }

    std::string dir;
};
