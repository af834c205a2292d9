/*
 * Checks which output paths are refused: one that is an input file, one inside a protected folder,
 * or two outputs on the same file. The fixture builds a real tree with a symlinked folder, because
 * a conflict depends on where a path leads and not on how it is spelled. The result is read as
 * text, with an empty string meaning no conflict.
 */
#include "platform/app/OutputPaths.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class OutputPathsTest : public testing::Test {
protected:
    void SetUp() override {
        root = (fs::path(testing::TempDir()) / ("sf_outputs_" + std::to_string(::getpid()))).string();
        // A tree left behind under the same process id would make create_symlink below throw,
        // since the link would already exist.
        fs::remove_all(root);
        fs::create_directories(root + "/data");
        fs::create_directories(root + "/work");
        std::ofstream(root + "/work/replay.jsonl") << "{}\n";
        fs::create_symlink(root + "/data", root + "/data-link");
    }
    void TearDown() override { fs::remove_all(root); }

    std::string root;
};

struct PathCase {
    const char* output;  // below the test folder
    const char* why;     // part of the reason; "" when the output is safe
};

TEST_F(OutputPathsTest, OutputsThatWouldHarmTheRunAreNamed) {
    // The cases reach one place by several spellings, through "..", through the symlink and
    // through folders that do not exist yet. /data.json and /datadir/x share only leading
    // characters with /data, so a plain prefix comparison would wrongly refuse them.
    const PathCase cases[] = {
        {"/work/trace.jsonl", ""},
        {"/work/replay.jsonl", "it is the --replay file"},
        {"/work/../work/replay.jsonl", "it is the --replay file"},
        {"/data", "inside the data folder"},
        {"/data/settings.json", "inside the data folder"},
        {"/data/new/deeper.png", "inside the data folder"},
        {"/data-link/settings.json", "inside the data folder"},
        {"/data.json", ""},  // beside the folder, not in it
        {"/datadir/x", ""},
    };
    const std::vector<NamedPath> inputs = {{"--replay", root + "/work/replay.jsonl"}};
    const std::vector<NamedPath> folders = {{"data", root + "/data"}};
    for (const PathCase& c : cases) {
        const std::string why = OutputConflict({"--trace", root + c.output}, inputs, folders);
        // Safe cases need their own branch: find("") succeeds at position 0 in any string, so the
        // search below would accept every reason.
        if (std::string(c.why).empty()) {
            EXPECT_EQ(why, "") << c.output;
        } else {
            EXPECT_NE(why.find(c.why), std::string::npos) << c.output << ": " << why;
        }
    }
}

TEST_F(OutputPathsTest, TwoOutputsOnOneFileClashButDevicesDoNot) {
    const std::vector<NamedPath> same = {{"--trace", root + "/work/out"},
                                         {"--dump-state", root + "/work/out"}};
    // The conflict is reported on the first output and names the second one as the reason.
    EXPECT_EQ(FirstOutputConflict(same, {}, {}),
              "--trace " + root + "/work/out: refusing to write it: it is also the --dump-state output");
    const std::vector<NamedPath> devices = {{"--trace", "/dev/null"}, {"--dump-state", "/dev/null"}};
    EXPECT_EQ(FirstOutputConflict(devices, {}, {}), "");
}

}  // namespace
