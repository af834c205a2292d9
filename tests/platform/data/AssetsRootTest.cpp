/*
 * Checks where the game looks for its assets. With no folder or an empty one, AssetsRoot settles
 * on the game's own folder whatever the working folder is; a folder passed in is used as given,
 * and only its font falls back to the game's. Each test gets a temporary folder named after the
 * process id.
 */
#include "platform/data/AssetsRoot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A fresh folder removed at the end; the working folder is restored too.
class AssetsRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("assets-root-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        home_ = fs::current_path();
    }
    void TearDown() override {
        // Leaves dir_ before it is deleted, since a test may have made it the working folder.
        fs::current_path(home_);
        fs::remove_all(dir_);
    }
    fs::path dir_;
    fs::path home_;
};

TEST_F(AssetsRootTest, TheGamesOwnFolderIsFoundFromAnyWorkingFolder) {
    const std::string fromBuild = AssetsRoot::Default();
    ASSERT_TRUE(fs::is_regular_file(fs::path(fromBuild) / "scenes" / "index.json")) << fromBuild;
    fs::current_path(dir_);
    EXPECT_EQ(AssetsRoot::Default(), fromBuild);
    EXPECT_TRUE(fs::is_regular_file(fs::path(AssetsRoot::Default()) / "scenes" / "index.json"));
    EXPECT_EQ(AssetsRoot().dir(), fromBuild);
    EXPECT_EQ(AssetsRoot("").dir(), fromBuild);
}

TEST_F(AssetsRootTest, PathsLieInsideTheFolderGiven) {
    const AssetsRoot root(dir_.string());
    EXPECT_EQ(root.dir(), dir_.string());
    EXPECT_EQ(fs::path(root.Path("sprites")), dir_ / "sprites");
    EXPECT_EQ(fs::path(root.Path("scenes/index.json")), dir_ / "scenes" / "index.json");
}

TEST_F(AssetsRootTest, AFolderWithoutAFontUsesTheGamesOwn) {
    const AssetsRoot bare(dir_.string());
    const fs::path fallback = bare.FontPath();
    EXPECT_TRUE(fs::is_regular_file(fallback)) << fallback;
    // Two parent steps strip the file name and its folder, so dir_/fonts/display.ttf would give
    // dir_ here; the fallback must come from elsewhere.
    EXPECT_NE(fallback.parent_path().parent_path(), dir_);

    fs::create_directories(dir_ / "fonts");
    std::ofstream(dir_ / "fonts" / "display.ttf") << "font";
    EXPECT_EQ(fs::path(AssetsRoot(dir_.string()).FontPath()), dir_ / "fonts" / "display.ttf");
}

}  // namespace
