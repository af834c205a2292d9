/*
 * Runs asset loading, scene switching and the offline check against a small assets folder that the
 * fixture writes to disk before each test. A test changes or adds files, then either sets up scene
 * loading on the fixture's engine or runs the check with throwaway objects. Files must be written
 * before the load or check that reads them. Many expectations compare the complete problem text,
 * so the file path, JSON path, wording and order of the messages are all part of what is tested.
 * Component types and fields named in the data come from the test registry.
 */
#include <filesystem>
#include <fstream>

#include "DataTestSupport.h"
#include "platform/app/App.h"
#include "platform/app/DataApp.h"
#include "platform/data/AssetDatabase.h"
#include "platform/physics/PhysicsSystem.h"

namespace datatest {
namespace {

namespace fs = std::filesystem;

// A small assets folder written for one test and removed after it.
class DataAssetsDir : public ::testing::Test {
protected:
    DataAssetsDir() {
        // The fixture is constructed while its test is already the current one, so the info is
        // set. Suite and test name together give each test its own folder, which keeps tests
        // running in parallel processes apart.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = (fs::path(::testing::TempDir()) /
               (std::string("sf_data_") + info->test_suite_name() + "_" + info->name()))
                  .string();
        // A run that was killed never reached the destructor. Its leftover files would change the
        // file counts and problem lists that the tests compare.
        fs::remove_all(dir);
        fs::create_directories(dir + "/scenes");
        fs::create_directories(dir + "/templates/pickups");
        // The second ignored pair mixes a name with a number, so both spellings of a layer are
        // covered: it means layers 8 and 10. The step of 0.025 differs from the 0.01 in lvl4.json,
        // so a test can tell which of the two is in force.
        Write("project.json",
              R"({"layers": {"Player": 8, "Bullet": 10}, "sortingLayers": ["Back", "Default", "Numbers"],
                                  "ignoreLayerCollisions": [["Bullet", "Bullet"], ["Player", 10]], "fixedDeltaTime": 0.025})");
        // The long scene name has spaces, a comma and no likeness to its file name, so it can only
        // be found through the index.
        Write("scenes/index.json",
              R"({"scenes": {"Menu": "menu.json", "LVL5, que en realidad es el 4 xd": "lvl4.json"}})");
        Write("scenes/menu.json", R"({"objects": [{"name": "MenuRoot"}]})");
        // This scene depends on the other files: "Bullet" needs the project's layers and "@Coin"
        // needs the template below.
        Write("scenes/lvl4.json", R"(// comments are allowed
            {"settings": {"fixedDeltaTime": 0.01, "cameraSize": 12},
             "objects": [{"template": "@Coin", "layer": "Bullet"}, {"name": "Level4"}]})");
        Write("templates/pickups/coin.json",
              R"({"templates": [{"name": "Coin", "components": [{"type": "Marker"}]}]})");
        // Must happen before any load, since Marker and Probe in the data are looked up in this
        // registry.
        engine.registry() = TestRegistry();
    }
    // The folder goes while the engine still exists, because members are destroyed only after this
    // body has run.
    ~DataAssetsDir() override { fs::remove_all(dir); }

    // Creates missing folders and replaces an existing file. The temporary stream is closed at the
    // end of its statement, so the text is on disk when this returns.
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories(fs::path(dir + "/" + rel).parent_path());
        std::ofstream(dir + "/" + rel) << text;
    }
    // Builds the path by joining with fs::path, to match the form in which problem messages print
    // it.
    std::string P(const std::string& rel) const { return (fs::path(dir) / rel).string(); }
    // Runs the check and returns every problem, one per line.
    std::string Check(const std::vector<std::string>& files = {}) {
        // A fresh engine and an empty template library for each call, so templates loaded earlier
        // cannot hide a missing one. Only the component registry is shared with the fixture's
        // engine.
        Engine scratch;
        TemplateLibrary templates;
        AssetDatabase db(engine.registry(), templates);
        DataProblems problems;
        db.Check(dir, files, scratch, problems);
        return problems.Join();
    }

    // Declared before the engine, so it is constructed first and destroyed last and spans the
    // engine's whole life.
    LogCapture quiet;
    std::string dir;
    Engine engine;
};

TEST_F(DataAssetsDir, ScenesAreLoadedByTheirIndexNameOnly) {
    std::string error;
    ASSERT_TRUE(SetupSceneLoading(engine, dir, error)) << error;
    ASSERT_TRUE(engine.LoadSceneNow("Menu", &error)) << error;
    EXPECT_NE(engine.scene().Find("MenuRoot"), nullptr);

    // Loading by the second name replaces the running scene. Level4 then serves as the marker that
    // later refused loads leave this scene in place.
    ASSERT_TRUE(engine.LoadSceneNow("LVL5, que en realidad es el 4 xd", &error)) << error;
    EXPECT_EQ(engine.scene().name(), "LVL5, que en realidad es el 4 xd");
    EXPECT_NE(engine.scene().Find("Level4"), nullptr);

    // File names and paths are not scene names.
    for (const char* bad : {"menu.json", "menu", "../scenes/menu.json", "lvl4", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(engine.LoadSceneNow(bad, &error));
        EXPECT_NE(engine.scene().Find("Level4"), nullptr) << "the running scene stays";
    }
    // A near miss gets one suggestion instead of the list of known names. "LVL9" below is not
    // close enough to a listed name and gets the list, which is in name order and not in the order
    // of the index file.
    EXPECT_FALSE(engine.LoadSceneNow("Menú", &error));
    EXPECT_EQ(
        error,
        P("scenes/index.json") +
            ": /scenes: expected the name of a scene listed there, got \"Menú\" (did you mean \"Menu\"?)");
    EXPECT_FALSE(engine.LoadSceneNow("LVL9", &error));
    EXPECT_EQ(error, P("scenes/index.json") +
                         ": /scenes: expected the name of a scene listed there, got \"LVL9\" "
                         "(known: LVL5, que en realidad es el 4 xd, Menu)");
}

TEST_F(DataAssetsDir, ProjectAndSceneSettingsTakeEffect) {
    std::string error;
    // The physics system is added before the setup, because the setup is what passes the project's
    // layers on to it. The reference is read only afterwards.
    PhysicsLayers& layers = engine.AddSystem(std::make_unique<PhysicsSystem>())->layers();
    ASSERT_TRUE(SetupSceneLoading(engine, dir, error)) << error;
    const auto* project = engine.service<ProjectSettings>();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->LayerOf("Bullet"), 10);
    // "Default" is not in the project file, yet it resolves to layer 0.
    EXPECT_EQ(project->LayerOf("Default"), 0);
    EXPECT_FALSE(project->LayersCollide(10, 10));
    // The pair is written once, as "Player" and 10, but holds in both directions. Pairs that are
    // not listed, such as 8 with 8 or 0 with 10, keep colliding.
    EXPECT_FALSE(project->LayersCollide(8, 10));
    EXPECT_FALSE(project->LayersCollide(10, 8));
    EXPECT_TRUE(project->LayersCollide(8, 8));
    EXPECT_TRUE(project->LayersCollide(0, 10));
    EXPECT_EQ(project->sortingLayers, (std::vector<std::string>{"Back", "Default", "Numbers"}));
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.025f) << "the project's physics step";
    EXPECT_EQ(layers.NameToLayer("Bullet"), 10) << "physics takes the project's layers";
    EXPECT_EQ(layers.NameToLayer("Enemy"), -1) << "and only those";
    EXPECT_FALSE(layers.GetLayerCollision(10, 10));
    EXPECT_FALSE(layers.GetLayerCollision(8, 10));
    // Layer 9 has no name in the project and still collides by default.
    EXPECT_TRUE(layers.GetLayerCollision(8, 9));

    ASSERT_TRUE(engine.LoadSceneNow("LVL5, que en realidad es el 4 xd", &error)) << error;
    // The scene's 0.01 replaces the project's 0.025 once the scene is loaded.
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.01f) << "a scene may give its own step";
    const auto* settings = engine.scene().service<SceneSettings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->cameraSize, 12);
    // The scene gives this object no name, so it is found under the name of its template.
    GameObject* coin = engine.scene().Find("Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->layer, 10) << "layer names come from the project file";
    ASSERT_NE(engine.templates().Find("Coin"), nullptr) << "templates are loaded at start";
}

// The json member is raw JSON text and not a plain string: texts carry their own quotes, and 5
// stays a number.
struct BadIndexEntry {
    const char* what;
    const char* json;
};

TEST_F(DataAssetsDir, IndexFileNamesMustBePlainJsonFilesOfTheScenesFolder) {
    const std::vector<BadIndexEntry> bad = {
        {"parent folder", R"("../menu.json")"},
        {"sub folder", R"("sub/menu.json")"},
        {"back slash", R"("sub\\menu.json")"},
        {"not json", R"("menu.txt")"},
        {"the index itself", R"("index.json")"},
        {"hidden", R"(".menu.json")"},
        {"empty", R"("")"},
        {"not a string", "5"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.what);
        // The bad value is spliced in beside a good entry. The first case, for example, gives
        // {"scenes": {"Menu": "menu.json", "Bad": "../menu.json"}}.
        Write("scenes/index.json",
              std::string(R"({"scenes": {"Menu": "menu.json", "Bad": )") + b.json + "}}");
        // A new database for each case, so the problems of one case are not counted in the next.
        TemplateLibrary templates;
        AssetDatabase db(engine.registry(), templates);
        EXPECT_FALSE(db.Load(dir));
        // The end of the message depends on the kind of value, so it is built from the same JSON:
        // a string is described with its text, the 5 as a number.
        EXPECT_EQ(db.problems().Join(), P("scenes/index.json") +
                                            ": /scenes/Bad: expected a file name in the scenes folder ending "
                                            "in .json, without \"/\", \"\\\" or "
                                            "\"..\", got " +
                                            DescribeJson(nlohmann::json::parse(b.json)));
        EXPECT_EQ(db.sceneNames(), (std::vector<std::string>{"Menu"})) << "the good entries are kept";
        // A refused entry has no path at all, so it cannot be opened by accident through its name.
        EXPECT_EQ(db.ScenePath("Bad"), "");
    }
}

TEST_F(DataAssetsDir, BrokenDataStopsTheSetupWithEveryProblem) {
    // Two faults in one file: 40 is above the highest layer number, 31, and the sorting layers are
    // a string where an array is needed.
    Write("project.json", R"({"layers": {"Player": 40}, "sortingLayers": "Default"})");
    // The component type "Coin" is unknown even though the template has that name, because
    // templates and component types are looked up separately.
    Write("templates/pickups/coin.json",
          R"({"templates": [{"name": "Coin", "components": [{"type": "Coin"}]}]})");
    std::string error;
    EXPECT_FALSE(SetupSceneLoading(engine, dir, error));
    // Loading goes on after the first fault, also from one file to the next, so a single run
    // reports all three, with the project file first.
    EXPECT_EQ(
        error,
        P("project.json") + ": /layers/Player: expected a layer number 0..31, got the number 40\n" +
            P("project.json") +
            ": /sortingLayers: expected an array of sorting layer names, got the string \"Default\"\n" +
            P("templates/pickups/coin.json") +
            ": /templates/0/components/0/type: expected a registered component type, got \"Coin\" (known: "
            "AbstractPart, AttachSpy, Marker, Probe, SpecialMarker)");
    // A failed setup must not leave a half-loaded database on the engine for other code to find.
    EXPECT_EQ(engine.service<AssetDatabase>(), nullptr);
}

TEST_F(DataAssetsDir, CheckPassesOnGoodDataAndNamesEveryBrokenFileAndPath) {
    EXPECT_EQ(Check(), "");
    Write(
        "scenes/menu.json",
        R"({"objects": [{"name": "MenuRoot", "components": [{"type": "Probe", "fields": {"count": "x"}}]}]})");
    // The template lists itself as a child. Expanding it would never end, so the check reports the
    // cycle with its chain, Gem -> Gem.
    Write("templates/pickups/gem.json",
          R"({"templates": [{"name": "Gem", "children": [{"template": "@Gem"}]}]})");
    // This scene is not in the index. That is one problem, and its contents are still checked,
    // which gives the second.
    Write("scenes/draft.json", R"({"objects": [{"template": "@Nope"}]})");
    // The expected order is templates first, then the listed scene, then the unlisted one.
    // lvl4.json is correct and adds no line.
    EXPECT_EQ(Check(),
              P("templates/pickups/gem.json") +
                  ": /templates/0/children/0/template: expected a template that does not contain itself, got "
                  "\"@Gem\" (Gem -> Gem)\n" +
                  P("scenes/menu.json") +
                  ": /objects/0/components/0/fields/count: expected a whole number, got the string \"x\"\n" +
                  P("scenes/draft.json") + ": expected every scene file to be listed in " +
                  P("scenes/index.json") + ", this one is not\n" + P("scenes/draft.json") +
                  ": /objects/0/template: expected the name of a template, got \"@Nope\" (no template of "
                  "that name)");
}

TEST_F(DataAssetsDir, CheckOfNamedFilesLetsABrokenCopyStandInForItsOriginal) {
    // A copy of the coin templates outside the assets, broken, checked with a scene that uses it.
    const std::string copy = P("copy/coin.json");
    // The copy defines Coin again while the original stays in the assets folder, and its id is a
    // text where a whole number is needed.
    Write(
        "copy/coin.json",
        R"({"templates": [{"name": "Coin", "components": [{"type": "Marker", "fields": {"id": "one"}}]}]})");
    // One line is expected in total. A clash between the two Coins, or a scene that no longer
    // finds @Coin, would show up as a further line.
    EXPECT_EQ(Check({copy, P("scenes/lvl4.json")}),
              copy + ": /templates/0/components/0/fields/id: expected a whole number, got the string \"one\"")
        << "the copy replaces the original without clashing with it, and the scene still finds Coin";
    EXPECT_EQ(Check({P("scenes/menu.json")}), "");
    EXPECT_EQ(Check({P("missing.json")}), P("missing.json") + ": no such file");
    // The kind of a named file is decided by its top-level keys, not by its folder. "nothing"
    // matches no kind, so the message lists the keys that would.
    Write("other.json", R"({"nothing": 1})");
    EXPECT_EQ(Check({P("other.json")}),
              P("other.json") +
                  ": /: expected a scene (\"objects\"), a template file (\"templates\"), a scene index "
                  "(\"scenes\") or a project file (\"layers\"...), got an object");
    // An index checked by name is held to the same rule for file names as one that is loaded.
    Write("scenes/index.json", R"({"scenes": {"X": "../x.json"}})");
    EXPECT_EQ(Check({P("scenes/index.json")}), P("scenes/index.json") +
                                                   ": /scenes/X: expected a file name in the scenes folder "
                                                   "ending in .json, without \"/\", \"\\\" or "
                                                   "\"..\", got the string \"../x.json\"");
}

TEST_F(DataAssetsDir, CheckAssetsPrintsEveryProblemAndExitsNonZero) {
    ::testing::internal::CaptureStdout();
    // The three files are the two scenes and the coin template. The project file and the index are
    // read but not counted.
    EXPECT_EQ(CheckAssets(dir, {}, engine.registry()), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "check: 3 files, no problems\n");
    Write(
        "scenes/menu.json",
        R"({"objects": [{"name": "MenuRoot", "components": [{"type": "Marker", "fields": {"id": 1.5}}]}]})");
    ::testing::internal::CaptureStdout();
    // A file with a problem still counts as checked, so the total stays at three and only the exit
    // status and the problem lines change.
    EXPECT_EQ(CheckAssets(dir, {}, engine.registry()), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              P("scenes/menu.json") +
                  ": /objects/0/components/0/fields/id: expected a whole number, got the number 1.5\n"
                  "check: 3 files, 1 problem\n");
}

// Sprites, animations, sounds and music are assets too: a broken one fails the check, named by file and
// place, whether the whole folder is checked or only that file.
TEST_F(DataAssetsDir, CheckAssetsFailsOnABrokenSpriteAnimationSoundOrMusicFile) {
    Write("sprites/good.json", R"({"sprites": {"dot": {"shape": "circle", "size": 4, "color": "#ffffff"}}})");
    // "dot" is the sprite from the file written just above. The animation would fail the check
    // without it.
    Write("animations/good.json", R"({"states": {"blink": {"frames": "dot", "fps": 2}}})");
    Write("sounds/good.json", R"({"zap": {"wave": "square", "freq": 440, "sustain": 0.05}})");
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(CheckAssets(dir, {}, engine.registry()), 0);
    // Three files from the fixture plus the three written here.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "check: 6 files, no problems\n");
    // The where text is matched right after the file path and ": ", so it may be just the start of
    // the message.
    struct Broken {
        std::string file, text, where;
    };
    // For cut-off JSON the reported column is one past the end: the first text has 18 characters
    // including the final space, hence column 19, and the one for the animation has 11, hence
    // column 12.
    const std::vector<Broken> cases = {
        {"sprites/bad.json", R"({"sprites": {"x": )", "line 1, column 19: syntax error"},
        {"sprites/bad.json", R"({"sprites": {"x": {"shape": "star"}}})", "/sprites/x/shape: expected one of"},
        {"animations/bad.json", R"({"states": {"idle": {"frames": "no_such_sprite"}}})",
         "/states/idle/frames: no sprite"},
        {"animations/bad.json", R"({"states": )", "line 1, column 12: syntax error"},
        {"sounds/bad.json", R"({"zap": {"wave": "sqare"}})", "/zap/wave"},
        {"music/bad.json", R"({"tempo": "fast"})", "/tempo"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.file + " " + c.text);
        Write(c.file, c.text);
        // An empty list checks the whole folder, the other list only the broken file. Both must
        // report the same place.
        for (const std::vector<std::string>& named : {std::vector<std::string>{}, {P(c.file)}}) {
            ::testing::internal::CaptureStdout();
            EXPECT_EQ(CheckAssets(dir, named, engine.registry()), 1);
            const std::string out = ::testing::internal::GetCapturedStdout();
            EXPECT_NE(out.find(P(c.file) + ": " + c.where), std::string::npos) << out;
            // The comma in front and the line break behind make the count exact, so 11 problems or
            // follow-up problems caused by the same fault do not pass.
            EXPECT_NE(out.find(", 1 problem\n"), std::string::npos) << out;
        }
        // Without this the broken file would still be there for later cases and add its problem to
        // their whole-folder check.
        fs::remove(P(c.file));
    }
}

TEST_F(DataAssetsDir, SceneNamesInFieldsMustBeListedInTheIndex) {
    // The first Probe names a listed scene and must pass. Only the second, with the typing error,
    // is reported, hence index 1 in the expected path.
    Write("scenes/menu.json", R"({"objects": [{"name": "MenuRoot", "components": [
        {"type": "Probe", "fields": {"nextScene": "LVL5, que en realidad es el 4 xd"}},
        {"type": "Probe", "fields": {"nextScene": "Menuu"}}]}]})");
    EXPECT_EQ(
        Check(),
        P("scenes/menu.json") +
            ": /objects/0/components/1/fields/nextScene: expected the name of a scene, got \"Menuu\" (no "
            "scene of that name; did you mean \"Menu\"?)");
}

TEST_F(DataAssetsDir, SetupDataRunsTheCheckOrPreparesSceneLoading) {
    AppOptions app;
    DataOptions data;
    data.assetsDir = dir;
    app.positional = {"stray.json"};
    // The result 2 reports wrong usage, before any data is checked or loaded.
    EXPECT_EQ(SetupData(engine, app, data), 2) << "file names only go with --check";
    data.check = true;
    ::testing::internal::CaptureStdout();
    // The same argument is now a file to check. It is used as given, not joined to the assets
    // folder, and as it does not exist it counts as a problem but not as a file.
    EXPECT_EQ(SetupData(engine, app, data), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "stray.json: no such file\ncheck: 0 files, 1 problem\n");
    EXPECT_EQ(engine.service<AssetDatabase>(), nullptr) << "a check does not set up the game";
    app.positional.clear();
    data.check = false;
    // The result -1 is no exit status: no check ran and scene loading is ready, as the load below
    // shows.
    EXPECT_EQ(SetupData(engine, app, data), -1);
    ASSERT_NE(engine.service<AssetDatabase>(), nullptr);
    std::string error;
    EXPECT_TRUE(engine.LoadSceneNow("Menu", &error)) << error;
    EXPECT_NE(engine.scene().Find("MenuRoot"), nullptr);
}

TEST_F(DataAssetsDir, LoadSceneFromFileOpensTheGivenPath) {
    std::string error;
    ASSERT_TRUE(SetupSceneLoading(engine, dir, error)) << error;
    const std::string path = P("loose/extra.json");
    Write("loose/extra.json", R"({"objects": [{"template": "@Coin", "name": "Loose"}]})");
    // Replaces the builder that the setup installed, so the scene name no longer has to be in the
    // index. The template still resolves, because the database on the engine has loaded it.
    engine.SetSceneBuilder([&](Scene& s, std::string& e) { return LoadSceneFromFile(path, s, e); });
    ASSERT_TRUE(engine.LoadSceneNow("Anything", &error)) << error;
    EXPECT_NE(engine.scene().Find("Loose"), nullptr);

    // Without a database the engine's own registry and templates are used.
    Engine bare;
    // This engine gets component types but no templates, so the same file now fails at "@Coin".
    bare.registry() = TestRegistry();
    bare.SetSceneBuilder([&](Scene& s, std::string& e) { return LoadSceneFromFile(path, s, e); });
    EXPECT_FALSE(bare.LoadSceneNow("Anything", &error));
    EXPECT_EQ(error, path +
                         ": /objects/0/template: expected the name of a template, got \"@Coin\" (no template "
                         "of that name)");
    // menu.json lies in the scenes folder, so this path directly under the assets folder does not
    // exist.
    bare.SetSceneBuilder([&](Scene& s, std::string& e) { return LoadSceneFromFile(P("menu.json"), s, e); });
    EXPECT_FALSE(bare.LoadSceneNow("Anything", &error));
    EXPECT_EQ(error, P("menu.json") + ": no such file");
}

}  // namespace
}  // namespace datatest
