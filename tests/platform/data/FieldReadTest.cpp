/*
 * Loads small JSON scenes and templates through the DataTest fixture and checks that the values
 * arrive in components and objects. The table test wraps each fragment of fields in the scene from
 * SceneWith, loads it, then hands the resulting Probe to that case's check. The other tests follow
 * values through a template instance, through object properties and parenting, and through
 * FieldToJson and back. SetUp must build the "Coin" template first, since "@Coin" references are
 * looked up while a scene loads.
 */
#include <functional>

#include "DataTestSupport.h"
#include "platform/data/FieldJson.h"

namespace datatest {
namespace {

using json = nlohmann::json;

// Objects every case can refer to, then the probe with the case's fields, then one object after it
// (a forward reference), and an inactive one (data references find inactive objects too).
std::string SceneWith(const std::string& fields) {
    // The raw string is split so that the argument becomes the value of the "fields" key. It must
    // therefore be a complete JSON object: "{}" works, but an empty string would leave the key
    // without a value and the whole scene would fail to parse.
    return R"({"objects": [
      {"name": "M", "components": [{"type": "Marker", "fields": {"id": 7}}]},
      {"name": "Holder", "children": [
        {"name": "Hand", "components": [{"type": "SpecialMarker", "fields": {"id": 3, "extra": 1.5}}]}]},
      {"name": "P", "components": [{"type": "Probe", "fields": )" +
           fields + R"(}]},
      {"name": "Later", "components": [{"type": "Marker"}]},
      {"name": "Hidden", "active": false}
    ]})";
}

// One row of the table: a label for failure output, the JSON object given to SceneWith, and the
// check to run on the loaded Probe.
struct FieldCase {
    const char* what;
    const char* fields;
    // The fixture is passed along so that a check can look up the object or template a reference
    // should point to and compare addresses.
    std::function<void(const Probe&, DataTest&)> check;
};

class DataFieldRead : public DataTest {
protected:
    void SetUp() override {
        // A fatal failure here makes the test framework skip the test body, so no case runs
        // without its template. The problems are only collected when the assertion fails.
        ASSERT_TRUE(Templates(R"({"templates": [{"name": "Coin", "components": [{"type": "Marker"}]}]})"))
            << Problems();
    }
};

// All rows share one engine and loader, and each row loads its own scene. A failed load stops the
// rest of the table, but an ASSERT inside a check returns from that lambda only, so the next row
// still runs.
TEST_F(DataFieldRead, EveryFieldKindIsReadIntoTheComponent) {
    const std::vector<FieldCase> cases = {
        {"bool", R"({"flag": true})", [](const Probe& p, DataTest&) { EXPECT_TRUE(p.flag); }},
        {"int", R"({"count": -12})", [](const Probe& p, DataTest&) { EXPECT_EQ(p.count, -12); }},
        {"int written as a whole real", R"({"count": 3.0})",
         [](const Probe& p, DataTest&) { EXPECT_EQ(p.count, 3); }},
        {"float", R"({"speed": 2.5})", [](const Probe& p, DataTest&) { EXPECT_FLOAT_EQ(p.speed, 2.5f); }},
        {"float written as an int", R"({"speed": 4})",
         [](const Probe& p, DataTest&) { EXPECT_FLOAT_EQ(p.speed, 4); }},
        {"string", R"({"label": "h\u00e9llo \"you\""})",
         [](const Probe& p, DataTest&) { EXPECT_EQ(p.label, "h\xc3\xa9llo \"you\""); }},
        {"sprite name", R"({"sprite": "coin"})",
         [](const Probe& p, DataTest&) { EXPECT_EQ(p.sprite, "coin"); }},
        {"empty asset name means none", R"({"sprite": ""})",
         [](const Probe& p, DataTest&) { EXPECT_EQ(p.sprite, ""); }},
        {"state name", R"({"state": "Run"})", [](const Probe& p, DataTest&) { EXPECT_EQ(p.state, "Run"); }},
        {"Vec2 array", R"({"dir": [1.5, -2]})",
         [](const Probe& p, DataTest&) {
             // The extra parentheses keep the comma inside the braces from splitting the macro's
             // arguments. The other brace-initialized values below need them too.
             EXPECT_EQ(p.dir, (Vec2{1.5f, -2}));
         }},
        {"Vec2 object", R"({"dir": {"x": 1, "y": 2}})",
         [](const Probe& p, DataTest&) {
             EXPECT_EQ(p.dir, (Vec2{1, 2}));
         }},
        {"Vec3", R"({"offset": [1, 2, 3]})",
         [](const Probe& p, DataTest&) {
             EXPECT_EQ(p.offset, (Vec3{1, 2, 3}));
         }},
        {"Vec3 without z", R"({"offset": [1, 2]})",
         [](const Probe& p, DataTest&) {
             // A missing z reads as 0.
             EXPECT_EQ(p.offset, (Vec3{1, 2, 0}));
         }},
        {"colour hex with alpha", R"({"tint": "#ff000080"})",
         [](const Probe& p, DataTest&) { EXPECT_EQ(p.tint, Color::FromBytes(255, 0, 0, 128)); }},
        {"colour hex", R"({"tint": "#00ff00"})",
         [](const Probe& p, DataTest&) {
             // Six hex digits leave alpha at 1, and the byte ff becomes 1.0.
             EXPECT_EQ(p.tint, (Color{0, 1, 0, 1}));
         }},
        {"colour array without alpha", R"({"tint": [0.25, 0.5, 0.75]})",
         [](const Probe& p, DataTest&) {
             EXPECT_EQ(p.tint, (Color{0.25f, 0.5f, 0.75f, 1}));
         }},
        {"colour object", R"({"tint": {"r": 0, "g": 0.5, "b": 1, "a": 0.5}})",
         [](const Probe& p, DataTest&) {
             EXPECT_EQ(p.tint, (Color{0, 0.5f, 1, 0.5f}));
         }},
        {"object reference", R"({"target": "#M"})",
         [](const Probe& p, DataTest& t) { EXPECT_EQ(p.target.get(), t.Obj("M")); }},
        {"child path", R"({"target": "#Holder/Hand"})",
         [](const Probe& p, DataTest& t) { EXPECT_EQ(p.target.get(), t.Obj("Hand")); }},
        {"forward reference", R"({"target": "#Later"})",
         [](const Probe& p, DataTest& t) { EXPECT_EQ(p.target.get(), t.Obj("Later")); }},
        {"inactive object", R"({"target": "#Hidden"})",
         [](const Probe& p, DataTest& t) { EXPECT_EQ(p.target.get(), t.Obj("Hidden")); }},
        {"null reference", R"({"target": null})",
         [](const Probe& p, DataTest&) { EXPECT_EQ(p.target.get(), nullptr); }},
        {"template reference", R"({"target": "@Coin"})",
         [](const Probe& p, DataTest& t) { EXPECT_EQ(p.target.get(), t.engine.templates().Find("Coin")); }},
        {"component reference", R"({"marker": "#M"})",
         [](const Probe& p, DataTest& t) { EXPECT_EQ(p.marker.get(), t.Get<Marker>("M")); }},
        {"component reference to a derived class", R"({"marker": "#Holder/Hand"})",
         [](const Probe& p, DataTest& t) {
             // Stops this check before the dereference below when the reference did not resolve.
             ASSERT_NE(p.marker.get(), nullptr);
             EXPECT_EQ(p.marker.get(), t.Get<SpecialMarker>("Hand"));
             // The field "id" is described by Marker, not SpecialMarker, so the 3 also shows that
             // inherited fields are filled on a derived component.
             EXPECT_EQ(p.marker->id, 3);
         }},
        {"component reference on a template", R"({"marker": "@Coin"})",
         [](const Probe& p, DataTest& t) {
             // The reference points at the component of the template itself, not at a copy.
             EXPECT_EQ(p.marker.get(), t.engine.templates().Find("Coin")->GetComponent<Marker>());
         }},
        {"any component is the first on the object", R"({"any": "#P"})",
         [](const Probe& p, DataTest&) { EXPECT_EQ(p.any.get(), &p); }},
        {"list of ints", R"({"numbers": [1, 2, 3]})",
         [](const Probe& p, DataTest&) {
             EXPECT_EQ(p.numbers, (std::vector<int>{1, 2, 3}));
         }},
        {"list of vectors", R"({"points": [[0, 1], {"x": 2, "y": 3}]})",
         [](const Probe& p, DataTest&) {
             // Each item is read on its own, so one list may mix the array and object forms.
             EXPECT_EQ(p.points, (std::vector<Vec2>{{0, 1}, {2, 3}}));
         }},
        {"list of clip names", R"({"clips": ["shoot", "coin_pickup"]})",
         [](const Probe& p, DataTest&) {
             EXPECT_EQ(p.clips, (std::vector<std::string>{"shoot", "coin_pickup"}));
         }},
        {"empty list", R"({"numbers": []})",
         [](const Probe& p, DataTest&) { EXPECT_TRUE(p.numbers.empty()); }},
        {"list of object references", R"({"targets": ["#M", "#Holder/Hand", null, "#Later"]})",
         [](const Probe& p, DataTest& t) {
             // The size is asserted first because the lines below index without a bounds check.
             ASSERT_EQ(p.targets.size(), 4u);
             EXPECT_EQ(p.targets[0].get(), t.Obj("M"));
             EXPECT_EQ(p.targets[1].get(), t.Obj("Hand"));
             // A null keeps its place in the list, so "#Later" stays at index 3.
             EXPECT_EQ(p.targets[2].get(), nullptr);
             EXPECT_EQ(p.targets[3].get(), t.Obj("Later"));
         }},
        {"list of component references", R"({"markers": ["#Later", "#M"]})",
         [](const Probe& p, DataTest& t) {
             ASSERT_EQ(p.markers.size(), 2u);
             // The list follows the order in the data, not the order of the objects in the scene.
             EXPECT_EQ(p.markers[0].get(), t.Get<Marker>("Later"));
             EXPECT_EQ(p.markers[1].get(), t.Get<Marker>("M"));
         }},
    };
    for (const auto& c : cases) {
        // The rows share one test name, so this label is what tells a reader which row failed.
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Load(SceneWith(c.fields))) << Problems();
        // Looked up again on every pass, because each load replaces the current scene and its
        // objects.
        const Probe* p = Get<Probe>("P");
        ASSERT_NE(p, nullptr);
        c.check(*p, *this);
    }
}

TEST_F(DataFieldRead, PlainValuesAreCarriedByTemplateInstances) {
    // Only plain values are set here; the reference fields are left out.
    ASSERT_TRUE(Templates(R"({"templates": [{"name": "Gadget", "components": [{"type": "Probe", "fields": {
        "flag": true, "count": 5, "speed": 1.25, "label": "g", "sprite": "player_body", "state": "Idle",
        "dir": [1, 2], "offset": [3, 4, 5], "tint": "#102030", "numbers": [9, 8], "points": [[1, 1]],
        "clips": ["shoot"]}}]}]})",
                          "gadget.json"))
        << Problems();
    ASSERT_TRUE(Load(R"({"objects": [{"template": "@Gadget", "position": [10, 0]}]})")) << Problems();
    GameObject* instance = Obj("Gadget");
    ASSERT_NE(instance, nullptr) << "an instance placed by a scene keeps the template's name";
    const Probe* p = instance->GetComponent<Probe>();
    const Probe* original = engine.templates().Find("Gadget")->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    // Shows that the checks below read the instance's own component and not the template's.
    EXPECT_NE(p, original);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, 5);
    EXPECT_FLOAT_EQ(p->speed, 1.25f);
    EXPECT_EQ(p->label, "g");
    EXPECT_EQ(p->sprite, "player_body");
    EXPECT_EQ(p->state, "Idle");
    EXPECT_EQ(p->dir, (Vec2{1, 2}));
    EXPECT_EQ(p->offset, (Vec3{3, 4, 5}));
    EXPECT_EQ(p->tint, Color::FromBytes(0x10, 0x20, 0x30));
    EXPECT_EQ(p->numbers, (std::vector<int>{9, 8}));
    EXPECT_EQ(p->points, (std::vector<Vec2>{{1, 1}}));
    EXPECT_EQ(p->clips, (std::vector<std::string>{"shoot"}));
    // The scene gives the position, not the template, and two numbers leave z at 0.
    EXPECT_EQ(instance->position(), (Vec3{10, 0, 0}));
}

TEST_F(DataFieldRead, ObjectPropertiesAndHierarchy) {
    // Root's rotation and uniform scale are chosen so that Arm's local and world positions differ,
    // which lets the checks below tell them apart.
    ASSERT_TRUE(Load(R"({"objects": [
      {"name": "Root", "tag": "Wall", "layer": "Enemy", "position": [1, 2, -1], "rotation": 90, "scale": 2,
       "children": [
         {"name": "Arm", "position": [1, 0], "layer": 8, "scale": [1, 3],
          "children": [{"name": "Hand", "rotation": [0, 180, 45], "active": false}]}]},
      {"name": "Off", "active": false, "components": [{"type": "Marker", "enabled": false}]}
    ]})"))
        << Problems();
    GameObject* root = Obj("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag, "Wall");
    // The fixture names layer 9 "Enemy"; Arm below uses a plain number instead.
    EXPECT_EQ(root->layer, 9);
    EXPECT_EQ(root->position(), (Vec3{1, 2, -1}));
    EXPECT_FLOAT_EQ(root->rotation(), 90);
    // A single number scales all three axes, z included.
    EXPECT_EQ(root->localScale(), (Vec3{2, 2, 2}));
    GameObject* arm = root->FindChild("Arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->parent(), root);
    EXPECT_EQ(arm->layer, 8);
    EXPECT_EQ(arm->localPosition(), (Vec3{1, 0, 0})) << "positions in data are relative to the parent";
    // With two numbers the z scale becomes 1, whereas a position's missing z becomes 0.
    EXPECT_EQ(arm->localScale(), (Vec3{1, 3, 1}));
    // Arm's local (1, 0) is scaled by 2 to (2, 0), turned 90 degrees to (0, 2), then moved by
    // Root's (1, 2) to (1, 4). The rotation brings rounding, hence the tolerance.
    EXPECT_NEAR(arm->position().x, 1, 1e-5);
    EXPECT_NEAR(arm->position().y, 4, 1e-5) << "rotated 90 degrees and scaled 2 by the parent";
    GameObject* hand = root->FindChild("Arm/Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->localEulerAngles(), (Vec3{0, 180, 45}));
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FALSE(Obj("Off")->activeSelf());
    // The component's enabled flag is separate from the object's active flag, so both are checked.
    EXPECT_FALSE(Get<Marker>("Off")->enabled());
    EXPECT_EQ(Obj("Off")->tag, "Untagged") << "objects without a tag keep the default";
}

// What FieldToJson writes reads back as the same values, so a state dump can be loaded again.
TEST_F(DataFieldRead, FieldToJsonWritesDataThatReadsBackTheSame) {
    const std::string fields = R"({"flag": true, "count": 42, "speed": 0.1, "label": "x", "sprite": "coin",
        "state": "Idle", "dir": [0.5, -1], "offset": [1, 2, 3], "tint": [0.2, 0.4, 0.6, 0.8],
        "target": "#Holder/Hand", "marker": "#M", "any": null, "numbers": [4, 5], "points": [[1, 2]],
        "clips": ["shoot"], "targets": ["@Coin", null], "markers": ["#Holder/Hand"]})";
    ASSERT_TRUE(Load(SceneWith(fields))) << Problems();
    Probe* p = Get<Probe>("P");
    ASSERT_NE(p, nullptr);
    json written = json::object();
    // Goes through the registered fields, so a field later added to Probe::Describe joins the
    // round trip without a change here.
    for (const FieldInfo& f : p->Info().fields()) written[f.name] = FieldToJson(f, p);
    // The float nearest 0.1 widens to about 0.100000001 as a double, so a plain conversion would
    // not equal 0.1.
    EXPECT_EQ(written["speed"], json(0.1)) << "floats are written in their shortest form";
    // A nested object is written with its full path, which the loader accepts again.
    EXPECT_EQ(written["target"], json("#Holder/Hand"));
    EXPECT_EQ(written["marker"], json("#M"));
    EXPECT_EQ(written["any"], json(nullptr));
    EXPECT_EQ(written["targets"], json::parse(R"(["@Coin", null])"));
    EXPECT_EQ(written["tint"], json::parse("[0.2, 0.4, 0.6, 0.8]"));
    EXPECT_EQ(written["clips"], json::parse(R"(["shoot"])"));

    // The written object is a valid argument for SceneWith as it stands. This load replaces the
    // scene, so p must not be used afterwards.
    ASSERT_TRUE(Load(SceneWith(written.dump()))) << Problems();
    Probe* q = Get<Probe>("P");
    ASSERT_NE(q, nullptr);
    for (const FieldInfo& f : q->Info().fields()) {
        SCOPED_TRACE(f.name);
        // Compares JSON rather than pointers, because the second scene holds new objects and its
        // references can match only by path.
        EXPECT_EQ(FieldToJson(f, q), written[f.name]);
    }
    // Confirms that the references point into the new scene, which equal path text alone would not
    // show.
    EXPECT_EQ(q->marker.get(), Get<Marker>("M"));
    EXPECT_EQ(q->markers.at(0).get(), Get<SpecialMarker>("Hand"));
}

}  // namespace
}  // namespace datatest
