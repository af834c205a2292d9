// The game binary's run as a whole: bad arguments and inputs change nothing on disk, a replay never
// touches the player's settings, and an output that cannot be written fails the run.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameApp.h"
#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;

// What one run left behind: its exit code and the lines it printed to stderr or logged as
// warnings. The tests expect 0 for success, 2 for refused arguments and 1 for a run that failed on
// its input or output.
struct GameRun {
    int code = 0;
    std::vector<std::string> warnings;

    // Matches any part of a line, so callers give only the words that matter and need not know the
    // prefix or whether the line came from stderr or the log.
    bool Warned(const std::string& part) const {
        for (const std::string& w : warnings) {
            if (w.find(part) != std::string::npos) return true;
        }
        return false;
    }
};

// Runs the game inside the test process, with the program name put in front as a shell would do.
// Both captures start before RunGame so that messages about bad arguments are caught too. The
// stderr capture is closed before returning, because gtest allows only one at a time and several
// tests call this more than once.
GameRun Game(std::vector<std::string> args) {
    args.insert(args.begin(), "squarefall");
    std::vector<char*> argv;
    // These pointers reach into the strings of args, so args must not grow or be changed from here
    // until RunGame returns.
    for (std::string& a : args) argv.push_back(a.data());
    LogCapture capture;
    testing::internal::CaptureStderr();
    GameRun run;
    run.code = RunGame(static_cast<int>(argv.size()), argv.data());
    std::istringstream err(testing::internal::GetCapturedStderr());
    for (std::string line; std::getline(err, line);) run.warnings.push_back(line);
    for (const std::string& w : capture.warnings()) run.warnings.push_back(w);
    return run;
}

// Reads the raw bytes, since one caller checks a PNG signature. A missing file gives an empty
// string instead of an error, so a caller that compares two readings has to know that the first
// was not empty.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sorted because a directory is listed in no fixed order. The folder must exist, or the iterator
// throws.
std::vector<std::string> Names(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class RunFailures : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test runs of other builds on this machine out of the way.
        root = (fs::path(testing::TempDir()) /
                (std::string("sf_run_") + info->name() + "_" + std::to_string(::getpid())))
                   .string();
        fs::remove_all(root);
        fs::create_directories(root);
        // Only the path is set; the folder is not created. That lets a test take its mere
        // existence as proof that the game wrote something, and tests that need files in it create
        // it themselves.
        data = root + "/data";
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a failed clean-up cannot hide the
        // test's own result.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    std::string At(const std::string& name) const { return root + "/" + name; }

    std::string root, data;
};

// The valid pair comes first on purpose: a parser that stored each pair as it read it would have
// written playerMoney before reaching the bad one.
TEST_F(RunFailures, BadSetAfterAGoodOneWritesNothing) {
    const GameRun run = Game({"--headless", "--frames", "1", "--data-dir", data, "--scene", "Empty", "--set",
                              "playerMoney=999", "--set", "bogus"});
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.Warned("--set needs KEY=VALUE"));
    EXPECT_FALSE(fs::exists(data)) << "neither playerMoney nor the first-run values were written";
}

TEST_F(RunFailures, RefusedSceneFileWritesNothing) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the game opens the file.
    std::ofstream(At("broken.json")) << "{ not json";
    const GameRun run =
        Game({"--headless", "--frames", "1", "--data-dir", data, "--scene-file", At("broken.json")});
    EXPECT_EQ(run.code, 1);
    EXPECT_FALSE(fs::exists(data));
}

TEST_F(RunFailures, ReplayLeavesACorruptSettingsFileAsItIs) {
    // Recorded with a data folder of its own, so that data holds nothing but the corrupt file when
    // the replay starts.
    const std::string recording = At("run.jsonl");
    ASSERT_EQ(Game({"--headless", "--frames", "5", "--seed", "3", "--data-dir", At("recorder"), "--scene",
                    "Empty", "--record-input", recording})
                  .code,
              0);
    fs::create_directories(data);
    // 1e400 is valid JSON syntax but beyond the largest double, about 1.8e308, so reading it as a
    // number overflows.
    const std::string corrupt = "{\"playerMoney\": 1e400}";
    std::ofstream(data + "/settings.json") << corrupt;

    const GameRun run = Game({"--headless", "--data-dir", data, "--replay", recording});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(Names(data), std::vector<std::string>{"settings.json"})
        << "nothing moved aside, nothing written";
    EXPECT_EQ(ReadFile(data + "/settings.json"), corrupt);
}

// The counterpart of the replay test: with the same contents, a normal run does move the bad file
// aside under a new name, warns, and goes on to exit with 0.
TEST_F(RunFailures, OutOfRangeSettingsStillStartTheGame) {
    fs::create_directories(data);
    std::ofstream(data + "/settings.json") << "{\"playerMoney\": 1e400}";
    const GameRun run = Game({"--headless", "--frames", "2", "--data-dir", data, "--scene", "Empty"});
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(run.Warned("number overflow"));
    bool keptAside = false;
    for (const std::string& name : Names(data))
        keptAside = keptAside || name.rfind("settings.json.corrupt-", 0) == 0;
    EXPECT_TRUE(keptAside);
}

// One output option with its file, and part of the message its failure must produce.
struct OutputCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

// On Linux /dev/full opens normally and then refuses each write as if the disk were full, so a
// check made only on opening would miss it. The path in a folder that does not exist covers the
// other way, a failure to open at all.
TEST_F(RunFailures, EveryOutputThatCannotBeWrittenFailsTheRun) {
    const std::vector<OutputCase> cases = {
        {"dump", {"--dump-state", "/dev/full"}, "cannot write the state dump"},
        {"trace", {"--trace", "/dev/full"}, "cannot write the trace"},
        {"recording", {"--record-input", "/dev/full"}, "cannot write the input recording"},
        {"screenshot", {"--screenshot", "/dev/full"}, "cannot write the screenshot /dev/full"},
        {"screenshot folder",
         {"--screenshot", "/nonexistent-folder/shot.png"},
         "cannot write the screenshot"},
        {"audio", {"--record-audio", "/dev/full"}, "could not be written"},
    };
    for (const OutputCase& c : cases) {
        std::vector<std::string> args = {"--headless", "--frames", "3",    "--data-dir",
                                         data,         "--scene",  "Empty"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const GameRun run = Game(args);
        EXPECT_EQ(run.code, 1) << c.name;
        EXPECT_TRUE(run.Warned(c.message)) << c.name;
        // A failed run must not also claim success, which would happen if the message were printed
        // before the write was checked.
        EXPECT_FALSE(run.Warned("screenshot written")) << c.name;
    }
}

TEST_F(RunFailures, GoodScreenshotIsWrittenAndSaidSo) {
    const GameRun run = Game({"--headless", "--frames", "2", "--data-dir", data, "--scene", "Empty",
                              "--screenshot", At("shot.png")});
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(run.Warned("screenshot written to " + At("shot.png")));
    // The first four bytes of the PNG signature. The hex escape ends after 89 because P is not a
    // hex digit.
    EXPECT_EQ(ReadFile(At("shot.png")).substr(0, 4), "\x89PNG");
}

// The option after --dump-state must not be swallowed as its file name. If it were, the dump would
// land in a file called --headless in the working directory.
TEST_F(RunFailures, MissingOptionValueIsABadArgument) {
    const fs::path before = fs::current_path();
    fs::current_path(root);  // where a file named after the next option would land
    const GameRun run = Game({"--dump-state", "--headless", "--frames", "1", "--data-dir", data});
    // The working directory belongs to the whole process, so it is restored before the checks and
    // before TearDown removes root.
    fs::current_path(before);
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.Warned("--dump-state needs a value (FILE)"));
    EXPECT_FALSE(fs::exists(At("--headless")));
}

}  // namespace

namespace {

struct ClashCase {
    const char* name;
    std::vector<std::string> output;  // the output option and its file, "<data>" and "<root>" filled in
    const char* why;                  // part of the one-line refusal
};

TEST_F(RunFailures, OutputNamingAnInputOrAKeptFileIsRefusedBeforeAnythingIsWritten) {
    // A progress file, a recording and a scene file that a careless output flag would empty.
    ASSERT_EQ(Game({"--headless", "--frames", "3", "--seed", "2", "--data-dir", data, "--scene", "Empty",
                    "--set", "playerMoney=5", "--record-input", At("input.jsonl")})
                  .code,
              0);
    fs::copy_file(fs::path(SF_SOURCE_DIR) / "tests/fixtures/diag/dump_scene.json", At("scene.json"),
                  fs::copy_options::overwrite_existing);
    // A second name for the same file: comparing paths, even normalized ones, would not show that
    // writing here empties the recording.
    fs::create_hard_link(At("input.jsonl"), At("input-link.jsonl"));
    const std::string progress = ReadFile(data + "/settings.json");
    const std::string recording = ReadFile(At("input.jsonl"));
    const std::string scene = ReadFile(At("scene.json"));
    // ReadFile also gives an empty string for a missing file, so without this the later comparison
    // could pass with no progress file at all.
    ASSERT_FALSE(progress.empty());

    const std::vector<ClashCase> cases = {
        {"trace over the progress", {"--trace", "<data>/settings.json"}, "inside the data folder"},
        {"dump into the data folder", {"--dump-state", "<data>/state.json"}, "inside the data folder"},
        {"screenshot over the options", {"--screenshot", "<data>/options.json"}, "inside the data folder"},
        {"audio into the data folder", {"--record-audio", "<data>/../data/a.wav"}, "inside the data folder"},
        {"recording over the replay", {"--record-input", "<root>/input.jsonl"}, "the --replay file"},
        {"trace over a link of the replay", {"--trace", "<root>/input-link.jsonl"}, "the --replay file"},
        {"dump over the scene file", {"--dump-state", "<root>/./scene.json"}, "the --scene-file file"},
        {"two outputs on one file",
         {"--trace", "<root>/out.txt", "--dump-state", "<root>/out.txt"},
         "also the --trace output"},
    };
    // The cases share one set of files, and their contents are compared after each run, so damage
    // is reported under the case that caused it.
    for (const ClashCase& c : cases) {
        std::vector<std::string> args = {"--headless",   "--data-dir",    data, "--replay", At("input.jsonl"),
                                         "--scene-file", At("scene.json")};
        for (std::string part : c.output) {
            // A mark is replaced only at the start of an argument and the rest is kept as written,
            // so <data>/../data/a.wav still reaches the game with its detour. Options such as
            // --trace pass through unchanged.
            for (const auto& [mark, value] :
                 {std::pair<std::string, std::string>{"<data>", data}, {"<root>", root}}) {
                if (part.rfind(mark, 0) == 0) part = value + part.substr(mark.size());
            }
            args.push_back(part);
        }
        const GameRun run = Game(args);
        EXPECT_EQ(run.code, 2) << c.name;
        EXPECT_TRUE(run.Warned("refusing to write it: ")) << c.name;
        EXPECT_TRUE(run.Warned(c.why)) << c.name << ": " << (run.warnings.empty() ? "" : run.warnings[0]);
        EXPECT_EQ(ReadFile(data + "/settings.json"), progress) << c.name;
        EXPECT_EQ(ReadFile(At("input.jsonl")), recording) << c.name;
        EXPECT_EQ(ReadFile(At("scene.json")), scene) << c.name;
        // Neither this file nor out.txt existed before, so the refusal has to come before the
        // output is even opened, as opening it for writing would create it.
        EXPECT_FALSE(fs::exists(data + "/state.json")) << c.name;
        EXPECT_FALSE(fs::exists(At("out.txt"))) << c.name;
    }
}

}  // namespace
