/*
 * Checks that a scene file outside the assets folder can be run by name, or is refused with the
 * same problem lines the asset check prints. Each test gets a fresh engine whose scene loading is
 * set up on a small assets folder written by the fixture. A file first goes through UseSceneFile,
 * and LoadSceneNow then finds it under the name given there, next to the names of the index. The
 * last test asks for names without loading a scene.
 */
#include "platform/diag/SceneFile.h"

#include "DiagTestKit.h"
#include "platform/app/DataApp.h"
#include "platform/data/AssetDatabase.h"
#include "platform/physics/Physics2D.h"

namespace diagtest {
namespace {

namespace fs = std::filesystem;

// A small assets folder (project, index, one template) and scene files outside it.
class SceneFileTest : public ::testing::Test {
protected:
    SceneFileTest() {
        dir = TempPath("assets");
        Write(dir + "/project.json", R"({"layers": {"Props": 9}})");
        // The second name has a comma and spaces and differs from the stem of its file, so a test
        // can tell an index name from one taken from the path.
        Write(dir + "/scenes/index.json",
              R"({"scenes": {"Menu": "menu.json", "LVL5, que en realidad es el 4 xd": "lvl4.json"}})");
        Write(dir + "/scenes/menu.json", R"({"objects": [{"name": "MenuRoot"}]})");
        Write(dir + "/scenes/lvl4.json", R"({"objects": [{"name": "Level4"}]})");
        Write(
            dir + "/templates/props.json",
            R"({"templates": [{"name": "Lamp", "layer": "Props", "components": [{"type": "Gauge", "fields": {"count": 2}}]}]})");
        engine.registry().Add<Gauge>();
        std::string error;
        EXPECT_TRUE(SetupSceneLoading(engine, dir, error)) << error;
    }
    static void Write(const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before anything reads it.
        std::ofstream(path) << text;
    }
    // What `--check FILE` prints for the file: its problem lines, without the summary.
    std::vector<std::string> CheckOutput(const std::string& file) {
        ::testing::internal::CaptureStdout();
        CheckAssets(dir, {file}, engine.registry(), engine.service<AssetDatabase>()->catalog());
        std::istringstream out(::testing::internal::GetCapturedStdout());
        std::vector<std::string> lines;
        for (std::string line; std::getline(out, line);) {
            if (line.rfind("check: ", 0) != 0) lines.push_back(line);
        }
        return lines;
    }
    static std::vector<std::string> Lines(const DataProblems& problems) {
        std::vector<std::string> out;
        for (const DataProblem& p : problems.list()) out.push_back(p.ToString());
        return out;
    }

    LogCapture quiet;
    Engine engine;
    std::string dir;
};

TEST_F(SceneFileTest, ABadFileIsRefusedWithTheFileAndThePathOfEachProblemAsCheckReportsThem) {
    const std::string bad = TempPath("mine/bad.json");
    // Object 0 is good, so the problems must carry the positions 1 and 2: a string where Gauge
    // wants a number, and a template name one letter away from Lamp.
    Write(bad, R"({"objects": [
        {"name": "Ok"},
        {"name": "Bad", "components": [{"type": "Gauge", "fields": {"count": "many"}}]},
        {"template": "@Lamb"}]})");
    DataProblems problems;
    EXPECT_FALSE(UseSceneFile(engine, bad, "Mine", problems));
    const std::vector<std::string> lines = Lines(problems);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(
        lines[0],
        bad + ": /objects/1/components/0/fields/count: expected a whole number, got the string \"many\"");
    // Only the start of the line is compared; the message may go on after the wrong name.
    EXPECT_EQ(
        lines[1].rfind(bad + ": /objects/2/template: expected the name of a template, got \"@Lamb\"", 0), 0u)
        << lines[1];
    EXPECT_EQ(lines, CheckOutput(bad)) << "exactly what --check says";

    // Refused: scenes still come from the assets only.
    EXPECT_FALSE(engine.LoadSceneNow("Mine"));
    ASSERT_TRUE(engine.LoadSceneNow("Menu"));
    EXPECT_NE(engine.scene().Find("MenuRoot"), nullptr);
}

TEST_F(SceneFileTest, BrokenJsonAndAMissingFileAreRefusedTheSameWay) {
    const std::string broken = TempPath("broken.json");
    Write(broken, "{\"objects\": [\n  {\"name\": \"A\",,}\n]}");
    const std::string missing = TempPath("missing.json");
    for (const std::string& file : {broken, missing}) {
        SCOPED_TRACE(file);
        DataProblems problems;
        EXPECT_FALSE(UseSceneFile(engine, file, "Mine", problems));
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems.list()[0].file, file);
        EXPECT_EQ(Lines(problems), CheckOutput(file));
    }
    DataProblems problems;
    // The loop's problems are gone, so the broken file is read once more. In its second line two
    // spaces and 13 characters end with the first comma at column 15, which puts the stray second
    // comma at column 16.
    UseSceneFile(engine, broken, "Mine", problems);
    EXPECT_EQ(problems.list()[0].path, "line 2, column 16") << problems.Join();
}

TEST_F(SceneFileTest, AGoodFileRunsUnderItsNameWithTheAssetsTemplates) {
    const std::string mine = TempPath("mine/arena.json");
    Write(mine, R"({"objects": [{"name": "Arena"}, {"template": "@Lamp", "position": [3, 4]}]})");
    DataProblems problems;
    ASSERT_TRUE(UseSceneFile(engine, mine, "Arena", problems)) << problems.Join();
    std::string error;
    ASSERT_TRUE(engine.LoadSceneNow("Arena", &error)) << error;
    EXPECT_EQ(engine.scene().name(), "Arena");
    GameObject* lamp = engine.scene().Find("Lamp");
    ASSERT_NE(lamp, nullptr);
    // The template names the layer Props, and project.json gives that name the number 9.
    EXPECT_EQ(lamp->layer, 9);
    EXPECT_EQ(lamp->GetComponent<Gauge>()->count, 2);

    // Other scenes still come from the index; going back reads the file again.
    ASSERT_TRUE(engine.LoadSceneNow("Menu", &error)) << error;
    // The file changes without another UseSceneFile call, so finding Arena2 proves that each load
    // reads the disk and not a kept copy.
    Write(mine, R"({"objects": [{"name": "Arena2"}]})");
    ASSERT_TRUE(engine.LoadSceneNow("Arena", &error)) << error;
    EXPECT_NE(engine.scene().Find("Arena2"), nullptr);
}

TEST_F(SceneFileTest, AFileOfTheIndexRunsUnderItsIndexName) {
    EXPECT_EQ(SceneFileName(engine, dir + "/scenes/lvl4.json"), "LVL5, que en realidad es el 4 xd");
    // The path is resolved before it is compared with the index; a file the index does not hold is
    // named by its stem.
    EXPECT_EQ(SceneFileName(engine, dir + "/scenes/../scenes/menu.json"), "Menu");
    EXPECT_EQ(SceneFileName(engine, TempPath("copies/lvl4.json")), "lvl4")
        << "a copy is not the index's file";
}

}  // namespace
}  // namespace diagtest
