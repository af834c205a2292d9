// F12 screenshots go to the desktop's pictures folder as xdg-user-dir names it from user-dirs.dirs.
#include "platform/app/WindowComforts.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // A null value unsets the variable. The old value is copied before setenv runs, because the
    // pointer from getenv may not survive the change. The name is kept as a bare pointer and must
    // outlive this object; the callers pass literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    // Empty optional means the variable was unset, which differs from set to an empty string; the
    // destructor restores either state.
    std::optional<std::string> old_;
};

struct PicturesCase {
    const char* dirsFile;  // contents of ~/.config/user-dirs.dirs (null: none)
    bool picturesExists;   // ~/Pictures exists
    // A leading '@' marks a path outside HOME, compared without the '@'.
    const char* expected;  // under HOME ("" for the fallback)
};

TEST(PicturesFolder, FollowsUserDirsThenPicturesThenTheFallback) {
    // The first row shows that a configured folder wins over an existing ~/Pictures and need not
    // exist itself. Later rows cover an indented line after a comment, a trailing slash that is
    // dropped, and two entries of which the last one counts.
    const PicturesCase cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", true,
         "/Bilder/Squarefall"},
        {"# written by xdg-user-dirs-update\n  XDG_PICTURES_DIR=\"$HOME/Images/\"\n", false,
         "/Images/Squarefall"},
        {"XDG_PICTURES_DIR=\"/srv/shared pictures\"\n", false, "@/srv/shared pictures/Squarefall"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", true, "/Pictures/Squarefall"},  // switched off
        {"XDG_PICTURES_DIR=relative\n", true, "/Pictures/Squarefall"},    // not a value xdg-user-dir takes
        {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", false, "/B/Squarefall"},
        {nullptr, true, "/Pictures/Squarefall"},
        {nullptr, false, ""},
    };
    for (const PicturesCase& c : cases) {
        SCOPED_TRACE(c.dirsFile ? c.dirsFile : "no user-dirs.dirs");
        const std::filesystem::path home =
            std::filesystem::temp_directory_path() / ("sf-pictures-" + std::to_string(::getpid()));
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home / ".config");
        if (c.picturesExists) std::filesystem::create_directories(home / "Pictures");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // PicturesFolder reads it.
        if (c.dirsFile) std::ofstream(home / ".config" / "user-dirs.dirs") << c.dirsFile;
        {
            // The inner block puts the environment back before the folder is removed. With
            // XDG_CONFIG_HOME unset the file is looked for under HOME/.config, and clearing
            // XDG_PICTURES_DIR keeps the tester's own setting out of the result.
            ScopedEnv h("HOME", home.c_str());
            ScopedEnv config("XDG_CONFIG_HOME", nullptr);
            ScopedEnv pictures("XDG_PICTURES_DIR", nullptr);
            // "/Bilder/Squarefall" becomes home plus that text, "@/srv/shared pictures/Squarefall"
            // loses its '@', and "" becomes "fallback", which is returned without a Squarefall
            // folder appended.
            const std::string want = c.expected[0] == '@' ? std::string(c.expected + 1)
                                     : c.expected[0]      ? home.string() + c.expected
                                                          : "fallback";
            EXPECT_EQ(WindowComforts::PicturesFolder("fallback"), want);
        }
        std::filesystem::remove_all(home);
    }
}

// The file sits directly in the folder XDG_CONFIG_HOME names, with no .config level, while $HOME
// inside it still expands to HOME.
TEST(PicturesFolder, XdgConfigHomeHoldsTheUserDirsFile) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("sf-config-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "conf");
    std::ofstream(root / "conf" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
    {
        ScopedEnv h("HOME", root.c_str());
        // The temporary path lives until the constructor has returned, which is enough because
        // setenv copies the value.
        ScopedEnv config("XDG_CONFIG_HOME", (root / "conf").c_str());
        ScopedEnv pictures("XDG_PICTURES_DIR", nullptr);
        EXPECT_EQ(WindowComforts::PicturesFolder("fallback"), (root / "Fotos" / "Squarefall").string());
    }
    std::filesystem::remove_all(root);
}

}  // namespace
