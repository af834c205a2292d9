/*
 * Feeds faulty template and scene text to the data loader and compares the problems it reports,
 * word for word, with the expected lines. A table supplies most cases: the fixture first adds a
 * valid template "Coin", then the test loads the row's text and drains the loader's problem list
 * once at the end. Scene rows also load a good scene beforehand, to show that a refused one leaves
 * it running. Two further tests cover the order of problems within one file and the folding of
 * repeated problems into one counted line.
 */
#include "DataTestSupport.h"

namespace datatest {
namespace {

// A scene with one object "A" holding a Probe with the given fields.
std::string ProbeScene(const std::string& fields) {
    // The fields must be a complete JSON object. Everything stays on one line because a row below
    // expects an exact column: this prefix is 70 characters long and `{"speed": ` adds 10, so the
    // number 1e400 starts at column 81.
    return R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": )" + fields + "}]}]}";
}

// The texts left empty are skipped by the test, so a row needs at least one of the two, and that
// text must be faulty: a row that loads cleanly fails.
struct ErrorCase {
    const char* name;
    std::string templates;  // template file t.json ("" for none)
    std::string scene;      // scene file s.json ("" for none)
    std::string expected;   // every problem, one per line
};

// Lets GoogleTest show a failing row by its name instead of printing its contents.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

// Path of a field in the component ProbeScene() writes. List items add their index to it, as in
// "numbers/1" for the second item.
const std::string kFieldPath = "s.json: /objects/0/components/0/fields/";

// A name close to a known one gets a "did you mean" hint, as "Prob" does for "Probe". A component
// type, field or layer that is close to none gets the list of known names instead, as "Zzzzzzzz"
// does. An unknown asset such as "boom" gets neither, so changing the names in the DataTest
// fixture can change the texts expected here.
std::vector<ErrorCase> Cases() {
    // Numbers fail at three levels. 1e400 does not fit a double, so parsing itself stops and the
    // message has a line and column, not a path. 1e39 parses but does not fit a float. -3e38 fits
    // a float but lies outside -1e+09 to 1e+09, which applies as Probe declares no range for
    // speed. In paths, a slash inside a key is written ~1, so the override key "Arm/Marker" shows
    // as "Arm~1Marker" and is not read as two steps.
    return {
        {"SyntaxError", "", R"({"objects": [{"name": "A",, }]})",
         "s.json: line 1, column 27: syntax error while parsing object key - unexpected ','; expected string "
         "literal"},
        {"SyntaxErrorOnALaterLine", "", "{\n  \"objects\": [\n    {\"name\": \"A\"}\n  ]\n",
         "s.json: line 5, column 1: syntax error while parsing object - unexpected end of input; expected "
         "'}'"},
        {"SyntaxErrorInTemplates", "{\"templates\": [}", "",
         "t.json: line 1, column 16: syntax error while parsing value - unexpected '}'; expected '[', '{', "
         "or a literal"},
        {"NumberTooLarge", "", ProbeScene(R"({"speed": 1e400})"),
         "s.json: line 1, column 81: expected a number that fits in a double, got number overflow parsing "
         "'1e400'"},
        {"UnknownComponent", "", R"({"objects": [{"components": [{"type": "Prob"}]}]})",
         "s.json: /objects/0/components/0/type: expected a registered component type, got \"Prob\" (did you "
         "mean "
         "\"Probe\"?)"},
        {"UnknownComponentFarFromAny", "", R"({"objects": [{"components": [{"type": "Zzzzzzzz"}]}]})",
         "s.json: /objects/0/components/0/type: expected a registered component type, got \"Zzzzzzzz\" "
         "(known: "
         "AbstractPart, AttachSpy, Marker, Probe, SpecialMarker)"},
        {"ComponentWithoutType", "", R"({"objects": [{"components": [{"fields": {}}]}]})",
         "s.json: /objects/0/components/0: expected a \"type\" naming the component class, got none"},
        {"AbstractComponent", "", R"({"objects": [{"components": [{"type": "AbstractPart"}]}]})",
         "s.json: /objects/0/components/0/type: expected a component type that can be created, AbstractPart "
         "cannot (it "
         "is abstract)"},
        {"UnknownField", "", ProbeScene(R"({"cont": 1})"),
         kFieldPath + "cont: expected a field of Probe, got \"cont\" (did you mean \"count\"?)"},
        {"UnknownObjectKey", "", R"({"objects": [{"name": "A", "postion": [1, 2]}]})",
         "s.json: /objects/0/postion: expected one of name, tag, layer, active, position, rotation, scale, "
         "components, "
         "children, template, overrides, got \"postion\" (did you mean \"position\"?)"},
        {"IntGivenText", "", ProbeScene(R"({"count": "ten"})"),
         kFieldPath + "count: expected a whole number, got the string \"ten\""},
        {"IntGivenFraction", "", ProbeScene(R"({"count": 2.5})"),
         kFieldPath + "count: expected a whole number, got the number 2.5"},
        {"IntOutOfRange", "", ProbeScene(R"({"count": 3000000000})"),
         kFieldPath + "count: expected a whole number from -2147483648 to 2147483647, got 3000000000"},
        {"BoolGivenNumber", "", ProbeScene(R"({"flag": 1})"),
         kFieldPath + "flag: expected true or false, got the number 1"},
        {"FloatGivenText", "", ProbeScene(R"({"speed": "fast"})"),
         kFieldPath + "speed: expected a number, got the string \"fast\""},
        {"FloatOutOfRange", "", ProbeScene(R"({"speed": 1e39})"),
         kFieldPath + "speed: expected a number a float can hold (at most 3.4e38 either way), got 1e+39"},
        {"FloatBeyondAnyGameValue", "", ProbeScene(R"({"speed": -3e38})"),
         kFieldPath + "speed: expected a number from -1e+09 to 1e+09, got -3e+38"},
        {"StringGivenNumber", "", ProbeScene(R"({"label": 5})"),
         kFieldPath + "label: expected a string, got the number 5"},
        {"Vec2TooShort", "", ProbeScene(R"({"dir": [1]})"),
         kFieldPath + "dir: expected a 2D vector [x, y], got an array of 1 item"},
        {"Vec3MissingY", "", ProbeScene(R"({"offset": {"x": 1}})"),
         kFieldPath + "offset: expected a 3D vector [x, y, z], got an object"},
        {"ColourInBytes", "", ProbeScene(R"({"tint": [255, 0, 0]})"),
         kFieldPath + "tint: expected a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] from 0 to 1), got "
                      "an array of 3 items"},
        {"ColourBadHex", "", ProbeScene(R"({"tint": "#12345"})"),
         kFieldPath + "tint: expected a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] from 0 to 1), got "
                      "the string \"#12345\""},
        {"ListGivenNumber", "", ProbeScene(R"({"numbers": 5})"),
         kFieldPath + "numbers: expected an array whose items are each a whole number, got the number 5"},
        {"ListItemOfWrongType", "", ProbeScene(R"({"numbers": [1, "x"]})"),
         kFieldPath + "numbers/1: expected a whole number, got the string \"x\""},
        {"ReferenceWithoutMark", "", ProbeScene(R"({"target": "M"})"),
         kFieldPath + "target: expected an object reference (\"#Name\", \"#Parent/Child\" or \"@Template\") "
                      "or null, got the string \"M\""},
        {"MissingObject", "", ProbeScene(R"({"target": "#Nobody"})"),
         kFieldPath + "target: expected the name of an object of this scene, got \"#Nobody\" (no object of "
                      "that name or path)"},
        {"MissingChild", "", ProbeScene(R"({"targets": ["#A", "#A/Arm"]})"),
         kFieldPath + "targets/1: expected the name of an object of this scene, got \"#A/Arm\" (no object of "
                      "that name or path)"},
        {"MissingComponentOnObject", "", ProbeScene(R"({"marker": "#A"})"),
         kFieldPath + "marker: expected an object with a Marker component, got \"#A\" (it has Probe)"},
        {"MissingTemplateInField", "", ProbeScene(R"({"target": "@Nothing"})"),
         kFieldPath + "target: expected the name of a template, got \"@Nothing\" (no template of that name)"},
        {"MisspelledTemplate", "", ProbeScene(R"({"target": "@Coins"})"),
         kFieldPath + "target: expected the name of a template, got \"@Coins\" (no template of that name; "
                      "did you mean \"@Coin\"?)"},
        {"MissingTemplateChild", "", ProbeScene(R"({"target": "@Coin/Shine"})"),
         kFieldPath + "target: expected a child path of template \"Coin\", got \"@Coin/Shine\" (no child of "
                      "that path)"},
        {"MissingTemplateInstance", "", R"({"objects": [{"template": "@Nothing"}]})",
         "s.json: /objects/0/template: expected the name of a template, got \"@Nothing\" (no template of "
         "that name)"},
        {"InstanceWithoutMark", "", R"({"objects": [{"template": "Coin"}]})",
         "s.json: /objects/0/template: expected a template reference \"@Name\", got the string \"Coin\""},
        {"MissingSprite", "", ProbeScene(R"({"sprite": "plyer_body"})"),
         kFieldPath + "sprite: expected the name of a sprite, got \"plyer_body\" (no sprite of that name; "
                      "did you mean \"player_body\"?)"},
        {"MissingClip", "", ProbeScene(R"({"clips": ["shoot", "boom"]})"),
         kFieldPath + "clips/1: expected the name of a clip, got \"boom\" (no clip of that name)"},
        {"MissingState", "", ProbeScene(R"({"state": "Jump"})"),
         kFieldPath + "state: expected the name of a state, got \"Jump\" (no state of that name)"},
        {"TemplateContainsItself",
         R"({"templates": [{"name": "Loop", "children": [{"name": "Inner", "children": [{"template": "@Loop"}]}]}]})",
         "",
         "t.json: /templates/0/children/0/children/0/template: expected a template that does not contain "
         "itself, got \"@Loop\" (Loop -> Loop)"},
        {"TemplateContainsItselfThroughAnother",
         R"({"templates": [{"name": "A", "children": [{"template": "@B"}]},
                           {"name": "B", "children": [{"template": "@A"}]}]})",
         "",
         "t.json: /templates/1/children/0/template: expected a template that does not contain itself, got "
         "\"@A\" (A -> B -> A)"},
        {"DuplicateTemplate", R"({"templates": [{"name": "Coin"}]})", "",
         "t.json: /templates/0/name: expected a template name not used before, \"Coin\" is already defined "
         "in coin.json at /templates/0"},
        {"TemplateWithoutName", R"({"templates": [{"components": []}]})", "",
         "t.json: /templates/0: expected the template's name as a string that is not empty, got none"},
        {"TemplateFileOfAnotherKind", R"({"objects": []})", "",
         "t.json: /objects: expected one of templates, got \"objects\"\n"
         "t.json: /: expected a \"templates\" array of template objects, got none"},
        {"TemplateReferringOutside",
         R"({"templates": [{"name": "T", "components": [{"type": "Probe", "fields": {"target": "#Player"}}]}]})",
         "",
         "t.json: /templates/0/components/0/fields/target: expected the name of an object of this template, "
         "got \"#Player\" (no object of that name or path)"},
        {"LayerNameMisspelled", "", R"({"objects": [{"name": "A", "layer": "Enemyy"}]})",
         "s.json: /objects/0/layer: expected a layer number 0..31 or a layer name, got the string \"Enemyy\" "
         "(did you mean \"Enemy\"?)"},
        {"LayerOutOfRange", "", R"({"objects": [{"name": "A", "layer": 40}]})",
         "s.json: /objects/0/layer: expected a layer number 0..31 or a layer name, got the number 40"},
        {"RotationAsText", "", R"({"objects": [{"rotation": "left"}]})",
         "s.json: /objects/0/rotation: expected an angle about z in degrees or angles [x, y, z] in degrees, "
         "got the string \"left\""},
        {"OverrideOfAbsentComponent", "",
         R"({"objects": [{"template": "@Coin", "overrides": {"Probe": {"count": 1}}}]})",
         "s.json: /objects/0/overrides/Probe: expected a component type of the instance, got \"Probe\" "
         "(\"Coin\" has Marker)"},
        {"OverrideOfAbsentChild", "",
         R"({"objects": [{"template": "@Coin", "overrides": {"Arm/Marker": {"id": 1}}}]})",
         "s.json: /objects/0/overrides/Arm~1Marker: expected a child path of the instance, \"Coin\" has no "
         "child \"Arm\""},
        {"OverrideOfUnknownField", "",
         R"({"objects": [{"template": "@Coin", "overrides": {"Marker": {"value": 1}}}]})",
         "s.json: /objects/0/overrides/Marker/value: expected a field of Marker, got \"value\" (known: id)"},
        {"OverridesWithoutTemplate", "", R"({"objects": [{"name": "A", "overrides": {}}]})",
         "s.json: /objects/0/overrides: expected \"overrides\" only on a template instance (with "
         "\"template\": \"@Name\")"},
        {"SceneOfAnotherShape", "", "[1, 2]",
         "s.json: /: expected a scene {\"objects\": [...]}, got an array of 2 items"},
        {"SceneSettingOutOfRange", "", R"({"settings": {"fixedDeltaTime": 0, "cameraSize": 5}})",
         "s.json: /settings/fixedDeltaTime: expected a physics step from 0.001 to 1 seconds, got the number "
         "0"},
    };
}

// Runs each row on a fresh DataTest, so templates, scenes and problems do not carry over from one
// row to the next.
class DataLoadErrors : public DataTest, public ::testing::WithParamInterface<ErrorCase> {
protected:
    void SetUp() override {
        // Many rows lean on this template: "@Coins" is matched to it, the duplicate row names
        // coin.json as the first definition, and the override rows need an instance that has a
        // Marker and no children. It must build without problems, or its own lines would mix with
        // the row's; a failure here keeps the test body from running.
        ASSERT_TRUE(DataTest::Templates(
            R"({"templates": [{"name": "Coin", "components": [{"type": "Marker"}]}]})", "coin.json"))
            << Problems();
    }
};

// Template text goes in before scene text, since a scene may refer to templates. The value `ok`
// starts true and turns false only when a load is refused, which is what the check near the end
// asks for.
TEST_P(DataLoadErrors, ReportFileJsonPathAndWhatWasExpected) {
    const ErrorCase& c = GetParam();
    bool ok = true;
    // The call stands to the left of &&, so it runs whatever `ok` holds. Problems stay in the
    // loader until they are taken, and nothing here takes them early.
    if (!c.templates.empty()) ok = Templates(c.templates) && ok;
    if (!c.scene.empty()) {
        // Puts a valid scene in place first, so there is something for the refused one to leave
        // alone. Problems() in the message is evaluated only if the assertion fails, so on success
        // it does not empty the list that is compared at the end.
        ASSERT_TRUE(Load(R"({"objects": [{"name": "Running"}]})")) << Problems();
        const bool loaded = Load(c.scene);
        EXPECT_FALSE(loaded) << "a scene with a problem is refused";
        // No scene in the table has an object called "Running", so finding it means the earlier
        // scene is still the current one.
        EXPECT_NE(Obj("Running"), nullptr) << "and the running scene stays";
        ok = loaded && ok;
    }
    EXPECT_FALSE(ok);
    // Compares the whole text, so an extra, missing or reordered problem fails the row as surely
    // as a wrong word. Taking the problems also clears them.
    EXPECT_EQ(Problems(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, DataLoadErrors, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ErrorCase>& tp) {
                             // Becomes the last part of the test's name, so each row can be picked
                             // out with a filter. Two rows with the same name would clash.
                             return std::string(tp.param.name);
                         });

// One bad value does not stop the loader: the bad layer, fields and component type of "A" are all
// reported, and reading goes on into "C", the child of "B".
TEST_F(DataTest, EveryProblemOfAFileIsReportedInOrder) {
    EXPECT_FALSE(Load(R"({"objects": [
        {"name": "A", "layer": "Nope", "components": [
            {"type": "Probe", "fields": {"count": "x", "target": "#Ghost", "sprite": "nothing"}},
            {"type": "Unknown"}]},
        {"name": "B", "children": [{"name": "C", "components": [{"type": "Marker", "fields": {"id": true}}]}]}
    ]})"));
    // The unknown reference "#Ghost" comes last, after the problem in "C", although its field
    // stands in the first object. References are reported after the rest of the scene because they
    // may name an object that appears further down. Within one component the fields go by name, so
    // count precedes sprite. The `true` given for id is refused and not taken as 1.
    EXPECT_EQ(
        Problems(),
        "s.json: /objects/0/layer: expected a layer number 0..31 or a layer name, got the string \"Nope\" "
        "(known: "
        "Default, Player, Enemy)\n"
        "s.json: /objects/0/components/0/fields/count: expected a whole number, got the string \"x\"\n"
        "s.json: /objects/0/components/0/fields/sprite: expected the name of a sprite, got \"nothing\" (no "
        "sprite "
        "of that name)\n"
        "s.json: /objects/0/components/1/type: expected a registered component type, got \"Unknown\" (known: "
        "AbstractPart, AttachSpy, Marker, Probe, SpecialMarker)\n"
        "s.json: /objects/1/children/0/components/0/fields/id: expected a whole number, got true\n"
        "s.json: /objects/0/components/0/fields/target: expected the name of an object of this scene, got "
        "\"#Ghost\" (no object of that name or path)");
}

}  // namespace
}  // namespace datatest

namespace {

// Problems are folded when file and message both match, whatever their paths. The line keeps the
// path of the first one and counts the others.
TEST(DataProblemLines, ARepeatedProblemIsOneLineWithACountPerFile) {
    DataProblems problems;
    // These 900000 problems differ only in their path, so they become one line at
    // /objects/0/position with 899999 more places.
    for (int i = 0; i < 900000; ++i)
        problems.Add("big.json", "/objects/" + std::to_string(i) + "/position",
                     "expected a position, got x 1e7");
    // The next three each miss the fold for a different reason: another message, another file, and
    // another value inside the message (2e7, not 1e7). None has a repeat, so their lines carry no
    // count.
    problems.Add("big.json", "/objects/5/name", "expected a string, got the number 5");
    problems.Add("other.json", "/objects/0/position", "expected a position, got x 1e7");
    problems.Add("big.json", "/objects/9/position", "expected a position, got x 2e7");
    const std::vector<std::string> expected = {
        "big.json: /objects/0/position: expected a position, got x 1e7 (and 899999 more places in this file)",
        "big.json: /objects/5/name: expected a string, got the number 5",
        "other.json: /objects/0/position: expected a position, got x 1e7",
        "big.json: /objects/9/position: expected a position, got x 2e7",
    };
    // Lines come in the order in which each distinct problem was first added, not grouped by file:
    // the one for other.json stands between two for big.json.
    EXPECT_EQ(problems.Lines(), expected);
    // 900000 from the loop plus the 3 added singly; size() counts problems, not the 4 lines they
    // fold into.
    EXPECT_EQ(problems.size(), 900003u) << "the count of problems stays exact";
    // With 900000 passed, the folded line of the loop is gone and three remain, as many as were
    // added after it.
    EXPECT_EQ(problems.Lines(900000).size(), 3u);
}

}  // namespace
