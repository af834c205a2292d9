// --check (and so the loader) refuses numbers the engine cannot use safely, naming the file, the JSON path
// and the bound: colliders and objects beyond what the physics engine handles, a physics step that would
// take millions of steps a frame, particle systems that would exhaust memory. Values at the bounds pass.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameRegistry.h"
#include "platform/app/DataApp.h"
#include "platform/app/Platform.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a temporary project folder and a registry holding the platform's and the game's
// components. A test puts JSON in the folder with Write, runs Check, and compares the printed
// lines with the exact text expected.
class DataLimits : public ::testing::Test {
protected:
    DataLimits() {
        // The process id keeps test programs running at the same time out of each other's folders.
        // Tests within one process share the name, which works because they run one after another
        // and each clears the folder.
        dir = (fs::path(::testing::TempDir()) / ("sf_limits_" + std::to_string(::getpid()))).string();
        fs::remove_all(dir);
        // An index without scenes gives the assets folder a valid minimum. Tests that check the
        // whole folder expect exactly one line, so the fixture's own files must not add a problem.
        Write("assets/scenes/index.json", R"({"scenes": {}})");
        RegisterPlatformComponents(registry);
        RegisterGameComponents(registry);
    }
    ~DataLimits() override { fs::remove_all(dir); }

    // Creates the parent folders first, because ofstream does not. The stream is a temporary that
    // closes at the end of its statement, so the text is on disk before Check reads it.
    void Write(const std::string& name, const std::string& text) {
        const fs::path path = fs::path(dir) / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // The problem lines `--check` prints for the files (all of the assets folder when none are named).
    std::vector<std::string> Check(const std::vector<std::string>& names) {
        std::vector<std::string> files;
        for (const std::string& n : names) files.push_back(dir + "/" + n);
        ::testing::internal::CaptureStdout();
        // The result is read from standard output, so the capture has to start before this call
        // and be collected right after it. An empty list of files makes the call cover the whole
        // assets folder.
        CheckAssets(dir + "/assets", files, registry);
        std::istringstream out(::testing::internal::GetCapturedStdout());
        std::vector<std::string> lines;
        for (std::string line; std::getline(out, line);) {
            // rfind with position 0 is a "starts with" test. Lines that begin with "check: " are
            // not problem lines and are dropped, so a clean file yields an empty list.
            if (line.rfind("check: ", 0) == 0) continue;
            // Cuts off the temporary folder and its slash, which change with each process.
            // "<dir>/s.json: /objects/0/scale: ..." becomes "s.json: /objects/0/scale: ...", so
            // the expected texts can be constants.
            if (line.rfind(dir + "/", 0) == 0) line = line.substr(dir.size() + 1);
            lines.push_back(line);
        }
        return lines;
    }

    LogCapture quiet;
    ComponentRegistry registry;
    std::string dir;
};

// A scene of one object "A" with `props` (position, scale...) and one component.
std::string Scene(const std::string& props, const std::string& type, const std::string& fields) {
    // The props go straight after the name, so they must be empty or start with a comma, as in `,
    // "scale": -1e5`. The fields must be a complete JSON object, "{}" at the least; anything else
    // makes the whole scene invalid JSON.
    return R"({"objects": [{"name": "A")" + props + R"(, "components": [{"type": ")" + type +
           R"(", "fields": )" + fields + "}]}]}";
}

// One row of the table: a scene and the exact lines its check prints, in order. An empty list
// means the scene must pass. The name becomes part of the test's name, so it must be unique and
// made of letters, digits and underscores.
struct LimitCase {
    const char* name;
    std::string scene;
    std::vector<std::string> expected;
};

// GoogleTest finds this overload by the argument's type and uses it in reports, so a row shows as
// its name.
void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

// Path of a field in the first component of the first object, which is where Scene() puts it. Rows
// about a second component spell out "components/1" instead.
const std::string kFields = "s.json: /objects/0/components/0/fields/";

// Expected lines follow the field names in byte order, not the order in the scene text: "offset"
// comes before "points" although it is written after it, and "CriticProb" before "cooldownMAX"
// because capitals sort first. A vector outside its range gets one line for its first bad axis, so
// a scale of [3e38, 3e38] reports only x.
std::vector<LimitCase> Cases() {
    // A radius of 1e39 is more than a float can hold, yet the message still names the field's own
    // range, -10000 to 10000. The last row holds values exactly on their bounds, such as a mass of
    // 1e6 and a step of 0.001, and expects no lines, so the bounds are inclusive.
    return {
        {"CircleRadius1e20",
         Scene("", "CircleCollider2D", R"({"radius": 1e20})"),
         {kFields + "radius: expected a number from -10000 to 10000, got 1e+20"}},
        {"ScaleAndBoxNearTheFloatLimit",
         Scene(R"(, "scale": [3e38, 3e38])", "BoxCollider2D", R"({"size": [3e38, 1]})"),
         {"s.json: /objects/0/scale: expected a scale from -10000 to 10000 on every axis, got x 3e+38",
          kFields + "size: expected coordinates from -10000 to 10000 on every axis, got x 3e+38"}},
        {"UniformScale",
         Scene(R"(, "scale": -1e5)", "BoxCollider2D", "{}"),
         {"s.json: /objects/0/scale: expected a scale from -10000 to 10000 on every axis, got x -100000"}},
        {"PositionFarOut",
         Scene(R"(, "position": [0, 0, 2e6])", "BoxCollider2D", "{}"),
         {"s.json: /objects/0/position: expected a position from -1000000 to 1000000 on every axis, got z "
          "2000000"}},
        {"PolygonCornerAndOffset",
         Scene("", "PolygonCollider2D", R"({"points": [[0, 0], [1, 0], [0, 20000]], "offset": [-1e9, 0]})"),
         {kFields + "offset: expected coordinates from -10000 to 10000 on every axis, got x -1e+09",
          kFields + "points/2: expected coordinates from -10000 to 10000 on every axis, got y 20000"}},
        {"HeavyBody",
         Scene("", "Rigidbody2D", R"({"mass": 1e30})"),
         {kFields + "mass: expected a number from 0 to 1000000, got 1e+30"}},
        {"ParticleBurstAndCap",
         Scene("", "ParticleSystem",
               R"({"burst": 50000000, "maxParticles": 2000000000, "rateOverTime": 1e30})"),
         {kFields + "burst: expected a whole number from 0 to 10000, got 50000000",
          kFields + "maxParticles: expected a whole number from 0 to 10000, got 2000000000",
          kFields + "rateOverTime: expected a number from 0 to 100000, got 1e+30"}},
        {"TinyPhysicsStep",
         R"({"settings": {"fixedDeltaTime": 1e-9}, "objects": []})",
         {"s.json: /settings/fixedDeltaTime: expected a physics step from 0.001 to 1 seconds, got the number "
          "1e-09"}},
        {"FloatBeyondAnyFloatNamesTheFieldsRange",
         Scene("", "CircleCollider2D", R"({"radius": 1e39})"),
         {kFields + "radius: expected a number from -10000 to 10000, got 1e+39"}},
        {"IntBeyondAnyIntNamesTheFieldsRange",
         Scene("", "Canvas", R"({"sortingOrder": 3000000000})"),
         {kFields + "sortingOrder: expected a whole number from -32768 to 32767, got 3000000000"}},
        {"EngineFieldsOfEachKind",
         Scene("", "AudioSource", R"({"volume": 2, "pitch": -1})"),
         {kFields + "pitch: expected a number from 0 to 16, got -1",
          kFields + "volume: expected a number from 0 to 1, got 2"}},
        {"PivotAndZoom",
         R"({"objects": [{"name": "A", "components": [{"type": "UIRect", "fields": {"pivot": [1e30, 0.5]}},
                                                   {"type": "Camera", "fields": {"zoom": 0}}]}]})",
         {kFields + "pivot: expected coordinates from 0 to 1 on every axis, got x 1e+30",
          "s.json: /objects/0/components/1/fields/zoom: expected a number from 0.01 to 100, got 0"}},
        {"GameHealthTimesAndCounts",
         Scene("", "PlayerController", R"({"health": -1, "moveSpeed": 3e38, "coins": -5})"),
         {kFields + "coins: expected a whole number from 0 to 100000000, got -5",
          kFields + "health: expected a whole number from 0 to 1000000, got -1",
          kFields + "moveSpeed: expected a number from -10000 to 10000, got 3e+38"}},
        {"GameCooldownAndShapes",
         R"({"objects": [{"name": "A", "components": [
              {"type": "WeaponController", "fields": {"cooldownMAX": 1e5, "CriticProb": 101}},
              {"type": "ShooterBullet", "fields": {"spriteShape": 5, "startAimInt": 2147483647}}]}]})",
         {kFields + "CriticProb: expected a whole number from 0 to 100, got 101",
          kFields + "cooldownMAX: expected a number from 0 to 3600, got 100000",
          "s.json: /objects/0/components/1/fields/spriteShape: expected a whole number from 0 to 4, got 5",
          "s.json: /objects/0/components/1/fields/startAimInt: expected a whole number from 0 to 2000000000, "
          "got "
          "2147483647"}},
        {"EverythingAtItsBound",
         R"({"settings": {"fixedDeltaTime": 0.001}, "objects": [
              {"name": "A", "position": [1e6, -1e6, 0], "scale": [10000, -10000],
               "components": [{"type": "Rigidbody2D", "fields": {"mass": 1e6}},
                              {"type": "CircleCollider2D", "fields": {"radius": 10000, "offset": [-10000, 10000]}},
                              {"type": "ParticleSystem",
                               "fields": {"burst": 10000, "maxParticles": 10000, "rateOverTime": 100000}}]}]})",
         {}},
    };
}

// DataLimits is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DataLimitCases : public DataLimits, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(DataLimitCases, CheckNamesTheFileThePathAndTheBound) {
    // The scene lies beside the assets folder, not in it, so it is checked only because Check
    // names it.
    Write("s.json", GetParam().scene);
    EXPECT_EQ(Check({"s.json"}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Limits, DataLimitCases, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LimitCase>& i) { return i.param.name; });

// The project file keeps the step at its top level, so the path is /fixedDeltaTime, where a scene
// has /settings/fixedDeltaTime.
TEST_F(DataLimits, TheProjectsPhysicsStepHasTheSameBounds) {
    Write("assets/project.json", R"({"fixedDeltaTime": 1e-9})");
    const std::vector<std::string> lines = Check({});
    // Stops the test here when the count is wrong, as lines[0] below would be out of range on an
    // empty list.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(
        lines[0],
        "assets/project.json: /fixedDeltaTime: expected a physics step from 0.001 to 1 seconds, got the "
        "number 1e-09");
}

// The index lists no scenes, so nothing places this template; its numbers are checked in the
// template file itself.
TEST_F(DataLimits, ATemplateIsHeldToTheSameBounds) {
    Write(
        "assets/templates/fx.json",
        R"({"templates": [{"name": "Fx", "components": [{"type": "ParticleSystem", "fields": {"maxParticles": 2000000000}}]}]})");
    const std::vector<std::string> lines = Check({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(
        lines[0],
        "assets/templates/fx.json: /templates/0/components/0/fields/maxParticles: expected a whole number "
        "from 0 to 10000, got 2000000000");
}

}  // namespace
