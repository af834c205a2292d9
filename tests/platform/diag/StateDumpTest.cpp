/*
 * Runs a fixture scene for three frames and checks the state dump taken from it: its values, the
 * order and layout of its text, and the file it is written to. DumpState builds the JSON from the
 * live engine and DiffFriendlyJson turns it into text, which most checks parse again, so they
 * cover what a reader of the file would get. The last test uses its own engine for a rotation the
 * fixture scene does not have.
 */
#include "platform/diag/StateDump.h"

#include <sstream>

#include "DiagTestKit.h"
#include "platform/core/SettingsStore.h"
#include "platform/data/AssetDatabase.h"

namespace diagtest {
namespace {

using json = nlohmann::json;

// The dump fixture loaded as a scene named "DumpFixture", with a few stored settings and half speed.
class StateDumpTest : public ::testing::Test {
protected:
    StateDumpTest() {
        engine.registry().Add<Gauge>();
        // The builder must be in place before the load below, which calls it to fill the new scene
        // from the fixture file.
        engine.SetSceneBuilder([](Scene& s, std::string& error) {
            return LoadSceneFromFile(Fixture("dump_scene.json"), s, error);
        });
        std::string error;
        EXPECT_TRUE(engine.LoadSceneNow("DumpFixture", &error)) << error;
        engine.settings().SetInt("Coins", 12);
        engine.settings().SetInt("Music", 0);
        engine.time().timeScale = 0.5f;
        // Three frames of 1/30 s at half speed make 0.05 s of game time, while the frame count
        // still goes to 3.
        for (int i = 0; i < 3; ++i) engine.RunFrame(1.0f / 30.0f);
    }
    // The dump as parsed JSON, through the written text.
    json Dump() { return json::parse(DiffFriendlyJson(DumpState(engine))); }
    Gauge* GaugeOn(const std::string& name) {
        for (const auto& o : engine.scene().objects()) {
            if (o->name == name) return o->GetComponent<Gauge>();
        }
        // A test that misspells a name gets null here and crashes at the use, since the callers do
        // not check.
        return nullptr;
    }

    LogCapture quiet;
    Engine engine;
};

void ExpectVec(const json& v, std::initializer_list<double> expected, double tolerance = 0) {
    // A failed ASSERT leaves only this helper, not the calling test; here it keeps the loop below
    // from reading past the end of a shorter array.
    ASSERT_TRUE(v.is_array()) << v;
    ASSERT_EQ(v.size(), expected.size()) << v;
    size_t i = 0;
    for (double e : expected) EXPECT_NEAR(v[i++].get<double>(), e, tolerance) << v;
}

TEST_F(StateDumpTest, HoldsTheRunAndEveryObjectWithItsComponentsFields) {
    GaugeOn("Base")->count = 8;  // current values, not the file's
    const json d = Dump();
    EXPECT_EQ(d["format"], "squarefall-state");
    EXPECT_EQ(d["frame"], 3);
    EXPECT_NEAR(d["time"].get<double>(), 3 * 0.5 / 30, 1e-6);
    EXPECT_EQ(d["timeScale"], 0.5);
    EXPECT_EQ(d["scene"], "DumpFixture");
    EXPECT_EQ(d["settings"], (json{{"Coins", 12}, {"Music", 0}}));

    const json& objects = d["objects"];
    ASSERT_EQ(objects.size(), 3u);
    const json& base = objects[0];
    EXPECT_EQ(base["name"], "Base");
    EXPECT_EQ(base["tag"], "Respawn");
    EXPECT_EQ(base["layer"], 3);
    EXPECT_EQ(base["active"], true);
    EXPECT_TRUE(base["parent"].is_null());
    ExpectVec(base["position"], {2, 1, 0});
    EXPECT_EQ(base["rotation"], 90);
    ExpectVec(base["scale"], {2, 2, 1});
    EXPECT_FALSE(base.contains("localRotation")) << "only objects turned out of the plane carry it";
    ASSERT_EQ(base["components"].size(), 1u);
    EXPECT_EQ(base["components"][0]["type"], "Gauge");
    EXPECT_EQ(base["components"][0]["enabled"], true);
    // References are dumped as a "#" path from the root object, and an unset one as null. The
    // count is the 8 set above, and ticks is 3, one for each frame run. Whole numbers may stand
    // for floats here, because the JSON library compares numbers by value.
    const json expectedFields = {
        {"armed", true},         {"count", 8},          {"dir", {1, -1}},       {"label", "base"},
        {"level", 0.25},         {"offset", {0, 0, 1}}, {"partner", nullptr},   {"steps", {1, 2, 3}},
        {"target", "#Base/Arm"}, {"ticks", 3},          {"tint", {1, 0, 0, 1}},
    };
    EXPECT_EQ(base["components"][0]["fields"], expectedFields);

    // The child: world transform through its turned, scaled parent; inactive, its component disabled and
    // idle.
    const json& arm = objects[1];
    EXPECT_EQ(arm["name"], "Arm");
    EXPECT_EQ(arm["parent"], "#Base");
    EXPECT_EQ(arm["active"], false);
    // The child lies (0, 2) from its parent at (2, 1), which is what a local (1, 0) becomes when
    // doubled by the scale and turned by 90 degrees. The turn goes through float sines and
    // cosines, hence the tolerance.
    ExpectVec(arm["position"], {2, 3, 0}, 1e-5);
    EXPECT_EQ(arm["rotation"], 90);
    ExpectVec(arm["scale"], {2, 2, 1});
    EXPECT_EQ(arm["components"][0]["enabled"], false);
    // Three frames ran, but a disabled component on an inactive object is not updated.
    EXPECT_EQ(arm["components"][0]["fields"]["ticks"], 0);
    EXPECT_EQ(arm["components"][0]["fields"]["partner"], "#Base");

    EXPECT_EQ(objects[2]["name"], "Loose");
    // An object without components has an empty list, so a reader can loop over it without a test
    // for null.
    EXPECT_EQ(objects[2]["components"], json::array());
}

TEST_F(StateDumpTest, KeysComeInAFixedOrderOneValuePerLine) {
    const std::string text = DiffFriendlyJson(DumpState(engine));
    EXPECT_EQ(text, DiffFriendlyJson(DumpState(engine))) << "the same state dumps the same text";
    // The run first, then the objects; each object's keys in the order it is read.
    const nlohmann::ordered_json d = nlohmann::ordered_json::parse(text);
    // The plain json type sorts its keys by name and would hide the written order, so the text was
    // parsed as ordered_json.
    std::vector<std::string> top, object;
    for (const auto& [k, v] : d.items()) top.push_back(k);
    for (const auto& [k, v] : d["objects"][0].items()) object.push_back(k);
    EXPECT_EQ(top, (std::vector<std::string>{"format", "version", "frame", "time", "timeScale", "scene",
                                             "settings", "objects"}));
    EXPECT_EQ(object, (std::vector<std::string>{"name", "tag", "layer", "active", "parent", "position",
                                                "rotation", "scale", "components"}));
    EXPECT_NE(text.find("\n      \"position\": [2.0, 1.0, 0.0],\n"), std::string::npos) << text;

    // One changed value changes exactly one line.
    GaugeOn("Base")->label = "moved";
    const std::string after = DiffFriendlyJson(DumpState(engine));
    std::istringstream a(text), b(after);
    std::string la, lb;
    std::vector<std::string> changed;
    // Both texts are walked in step, so an added or removed line would shift the rest and show up
    // as many changes.
    while (std::getline(a, la) && std::getline(b, lb)) {
        if (la != lb) changed.push_back(lb);
    }
    ASSERT_EQ(changed.size(), 1u) << after;
    EXPECT_NE(changed[0].find("\"label\": \"moved\""), std::string::npos) << changed[0];
}

TEST_F(StateDumpTest, WritesTheFileOrNamesIt) {
    const std::string path = TempPath("state.json");
    std::string error;
    ASSERT_TRUE(WriteStateDump(engine, path, error)) << error;
    // No frame runs between the write and this dump, so both see the same state.
    EXPECT_EQ(ReadAll(path), DiffFriendlyJson(DumpState(engine)));
    const std::string bad = TempPath("no-such-folder") + "/state.json";
    EXPECT_FALSE(WriteStateDump(engine, bad, error));
    EXPECT_EQ(error.rfind(bad + ": cannot write the state dump", 0), 0u) << error;
}

TEST(StateDump, AnObjectTurnedOutOfThePlaneCarriesItsFullRotation) {
    Engine engine;
    engine.LoadSceneNow("Flat");
    GameObject* o = engine.scene().CreateObject("Mirror");
    o->SetLocalEulerAngles({0, 180, 30});
    const json d = json::parse(DiffFriendlyJson(DumpState(engine)));
    // The full rotation keeps the 180 degrees about y, which the single "rotation" number, the 30
    // about z, cannot hold.
    ExpectVec(d["objects"][0]["localRotation"], {0, 180, 30});
    EXPECT_EQ(d["objects"][0]["rotation"], 30);
    EXPECT_EQ(d["frame"], 0);
}

}  // namespace
}  // namespace diagtest
