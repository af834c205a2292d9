/*
 * Checks the event log that Trace writes while an engine runs, by playing small scripted scenes
 * and comparing the JSON lines left in the file. The fixture opens a trace on its world's engine
 * and hands it to that engine as a system; the tests then send messages, schedule calls, start
 * routines, destroy objects or load scenes, and read the lines back through Lines, which flushes
 * first. Brief cuts a line down to comparable text, so order and content are checked together. The
 * last tests leave the fixture and let the engine go, or kill the process, to see how a trace
 * ends.
 */
#include "platform/diag/Trace.h"

#include <cstdlib>
#include <exception>

#include "DiagTestKit.h"
#include "platform/core/CoreObserver.h"
#include "support/PhysicsWorldFixture.h"

namespace diagtest {
namespace {

using json = nlohmann::json;

// The events of a trace file without the frame and time stamps, as "event key=value ..." lines of the
// keys that matter for reading the order.
std::string Brief(const json& e) {
    std::string out = e["event"].get<std::string>();
    // The order of this list fixes the order in the text, whatever order the JSON object keeps its
    // keys in. A key added here also has to be added to the expected strings of the events that
    // carry it.
    for (const char* key : {"sender", "target", "object", "component", "name", "value", "received",
                            "original", "delay", "scene", "ok"}) {
        // The check comes first because operator[] on a const json must not be asked for a missing
        // key. dump() keeps the quotes of strings and writes null out, so a null sender reads
        // sender=null while an absent one leaves no text.
        if (e.contains(key)) out += std::string(" ") + key + "=" + e[key].dump();
    }
    return out;
}

class TraceTest : public ::testing::Test {
protected:
    TraceTest() {
        path = TempPath("trace.jsonl");
        std::string error;
        std::unique_ptr<Trace> t = Trace::Open(world.engine(), path, error);
        // A fatal ASSERT returns from the function it stands in, which a constructor does not
        // allow, hence EXPECT.
        EXPECT_TRUE(t) << error;
        // Ownership moves to the engine here; the raw pointer kept for Flush and End must not be
        // used once the world is gone.
        trace = world.engine().AddSystem(std::move(t));
    }
    // The lines written so far.
    std::vector<json> Lines() {
        trace->Flush();
        return ReadJsonLines(path);
    }

    PhysicsTestWorld world;
    std::string path;
    Trace* trace = nullptr;
};

TEST_F(TraceTest, AScriptedHitShowsItsMessagesInOrder) {
    // Made among the engine's templates and not in the scene, which is why the trace writes the
    // original as "@Spark" and the live copy as "#Spark(Clone)".
    GameObject* spark = world.engine().templates().Create("Spark");
    GameObject* target = world.Block("Target", {0, 0}, {1, 1});
    GameObject* face = world.Create("Face", {}, target);
    auto* flasher = face->AddComponent<Flasher>();
    auto* dummy = target->AddComponent<Dummy>();
    dummy->face = face;
    dummy->spark = spark;
    GameObject* shot = world.Ball("Shot", {-3, 0}, 0.25f, BodyType::Dynamic, /*trigger=*/true);
    shot->AddComponent<Shot>();
    PhysicsTestWorld::Body(shot)->SetVelocity({10, 0});

    // The shot moves 1/3 unit a frame, so it covers the 3 units to the target's centre in about 9
    // frames, and the delayed call needs 3 more. The cap of 60 frames makes a missed hit fail the
    // test instead of looping for ever.
    for (int i = 0; i < 60 && !dummy->recovered; ++i) world.Frames(1);
    ASSERT_TRUE(dummy->recovered);
    EXPECT_EQ(dummy->blinks, 1);
    EXPECT_EQ(flasher->flashes, 1);

    std::vector<json> lines = Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(Brief(lines.front()), "start");
    // The first message marks the hit; the lines after it are addressed relative to this index, so
    // events before the hit do not shift the checks.
    size_t hit = 0;
    while (hit < lines.size() && lines[hit]["event"] != "message") ++hit;
    ASSERT_LT(hit + 6, lines.size());
    // The hit: the shot's message first, then what the target did on receiving it, then the shot's removal.
    const std::vector<std::string> expected = {
        R"(message sender="#Shot" target="#Target" name="GetDamage" value=4.0 received=1)",
        R"(message sender="#Target" target="#Target/Face" name="Flash" value=null received=1)",
        R"(invokeScheduled object="#Target" component="Dummy" name="Recover" delay=0.10000000149011612)",
        R"(routineStarted object="#Target" component="Dummy" name="Blink")",
        R"x(instantiate object="#Spark(Clone)" original="@Spark")x",
        R"(destroy object="#Shot" delay=0.0)",
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Brief(lines[hit + i]), expected[i]) << "line " << hit + i;
        EXPECT_EQ(lines[hit + i]["frame"], lines[hit]["frame"]) << "all in the frame of the hit";
    }
    // The position is not among the keys Brief prints, so the instantiate line, fifth from the
    // hit, is checked for it here.
    EXPECT_EQ(lines[hit + 4]["position"], json::array({0.0, 0.0, 0.0}));
    // 0.1 s later, in a later frame: the blink ends and the delayed call runs.
    ASSERT_EQ(lines.size(), hit + expected.size() + 2) << "nothing else happened";
    EXPECT_EQ(Brief(lines[hit + 6]), R"(routineEnded object="#Target" component="Dummy" name="Blink")");
    EXPECT_EQ(Brief(lines[hit + 7]), R"(invokeRun object="#Target" component="Dummy" name="Recover")");
    const int64_t hitFrame = lines[hit]["frame"].get<int64_t>();
    // At 30 frames per second 0.1 s is exactly 3 frames, so a hit in frame 9 would have its call
    // run in frame 12.
    EXPECT_EQ(lines[hit + 7]["frame"].get<int64_t>(), hitFrame + 3) << "0.1 s at 30 frames per second";
    EXPECT_NEAR(lines[hit + 7]["time"].get<double>() - lines[hit]["time"].get<double>(), 0.1, 1e-5);
}

TEST_F(TraceTest, CancelsStopsAndUnansweredMessages) {
    GameObject* o = world.Create("Dummy");
    auto* dummy = o->AddComponent<Dummy>();
    world.Frames(1);
    dummy->Invoke("Recover", 1.0f);
    dummy->Invoke("Recover", 2.0f);
    // One cancel by name removes both pending calls, and each of them gets its own invokeCancelled
    // line.
    dummy->CancelInvoke("Recover");
    dummy->CancelInvoke("Recover");  // nothing left to cancel: no line
    dummy->StartRoutine("Blink");
    dummy->StopRoutine("Blink");
    dummy->StopRoutine("Blink");  // already stopped: no line
    // No component has this method, so the message is still traced, with received=0. It also names
    // no sender, which is written as null.
    SendMessage(o, "NoSuchMethod", 3);
    SendMessage(nullptr, "Flash", {}, o);  // a missing target: told through the sender's engine
    std::vector<std::string> got;
    for (const json& e : Lines()) got.push_back(Brief(e));
    const std::vector<std::string> expected = {
        "start",
        R"(invokeScheduled object="#Dummy" component="Dummy" name="Recover" delay=1.0)",
        R"(invokeScheduled object="#Dummy" component="Dummy" name="Recover" delay=2.0)",
        R"(invokeCancelled object="#Dummy" component="Dummy" name="Recover")",
        R"(invokeCancelled object="#Dummy" component="Dummy" name="Recover")",
        R"(routineStarted object="#Dummy" component="Dummy" name="Blink")",
        R"(routineStopped object="#Dummy" component="Dummy" name="Blink")",
        R"(message sender=null target="#Dummy" name="NoSuchMethod" value=3 received=0)",
        R"(message sender="#Dummy" target=null name="Flash" value=null received=0)",
    };
    EXPECT_EQ(got, expected);
}

TEST_F(TraceTest, DestroyingAnObjectStopsItsRoutinesAndCancelsItsCalls) {
    GameObject* o = world.Create("Dummy");
    auto* dummy = o->AddComponent<Dummy>();
    world.Frames(1);
    dummy->Invoke("Recover", 1.0f);
    dummy->StartRoutine("Blink");
    // A delayed removal gives two destroy lines: one now with the delay asked for, and one with
    // delay 0.0 when the object really goes. The long decimal expected below is 0.05f widened to a
    // double.
    world.scene().Destroy(o, 0.05f);
    // The removal is due after 0.05 s, within the second frame of 1/30 s. That is before the 0.1 s
    // blink ends and long before the call at 1 s, so both are still pending and must be stopped,
    // not finished.
    world.Frames(3);
    std::vector<std::string> got;
    for (const json& e : Lines()) got.push_back(Brief(e));
    const std::vector<std::string> expected = {
        "start",
        R"(invokeScheduled object="#Dummy" component="Dummy" name="Recover" delay=1.0)",
        R"(routineStarted object="#Dummy" component="Dummy" name="Blink")",
        R"(destroy object="#Dummy" delay=0.05000000074505806)",
        R"(destroy object="#Dummy" delay=0.0)",
        R"(routineStopped object="#Dummy" component="Dummy" name="Blink")",
        R"(invokeCancelled object="#Dummy" component="Dummy" name="Recover")",
    };
    EXPECT_EQ(got, expected);
}

TEST_F(TraceTest, SceneLoadsAreTracedButNotTheTearDown) {
    GameObject* o = world.Create("Dummy");
    auto* dummy = o->AddComponent<Dummy>();
    world.Frames(1);
    dummy->StartRoutine("Blink");  // still running when the scene goes
    // Only the scene named "Broken" fails to build, so one builder serves both the good and the
    // failed load.
    world.engine().SetSceneBuilder([](Scene& s, std::string& error) {
        if (s.name() == "Broken") {
            error = "broken.json: /objects: expected a list";
            return false;
        }
        return true;
    });
    EXPECT_TRUE(world.engine().LoadSceneNow("Next"));
    {
        LogCapture quiet;
        EXPECT_FALSE(world.engine().LoadSceneNow("Broken"));
    }
    std::vector<json> lines = Lines();
    // Start, routineStarted and two sceneLoad lines make four. A routineStopped line for the blink
    // that was running when its scene was replaced would make five.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(Brief(lines[1]), R"(routineStarted object="#Dummy" component="Dummy" name="Blink")");
    EXPECT_EQ(Brief(lines[2]), R"(sceneLoad scene="Next" ok=true)");
    EXPECT_EQ(Brief(lines[3]), R"(sceneLoad scene="Broken" ok=false)");
    EXPECT_EQ(lines[3]["error"], "broken.json: /objects: expected a list");
}

TEST_F(TraceTest, EndsWithItsReasonAndStopsObserving) {
    GameObject* o = world.Create("Dummy");
    o->AddComponent<Dummy>();
    world.Frames(2);
    trace->End("error: test");
    SendMessage(o, "Recover");  // after the end: not traced
    std::vector<json> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["event"], "end");
    EXPECT_EQ(lines[1]["reason"], "error: test");
    // Two frames were run before End, and the end line carries the number of the last one.
    EXPECT_EQ(lines[1]["frame"], 2);
    EXPECT_EQ(world.engine().observer(), nullptr);
}

TEST(Trace, WritesItsEndAtExitAndRefusesAnUnwritableFile) {
    const std::string path = TempPath("exit.jsonl");
    {
        Engine engine;
        engine.LoadSceneNow("Run");
        std::string error;
        engine.AddSystem(Trace::Open(engine, path, error));
        engine.scene().CreateObject("Box")->AddComponent<Dummy>();
        engine.RunFrame(1.0f / 30.0f);
        SendMessage(engine.scene().Find("Box"), "Recover");
    }
    std::vector<json> lines = ReadJsonLines(path);
    // The engine left its scope above, and that alone wrote the end line with the reason "exit";
    // the test itself neither flushes nor calls End.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["name"], "Recover");
    EXPECT_EQ(lines[2]["event"], "end");
    EXPECT_EQ(lines[2]["reason"], "exit");
    EXPECT_EQ(Trace::observingCount(), 0u) << "a trace gone with its engine is no longer flushed at a crash";

    Engine engine;
    std::string error;
    const std::string bad = TempPath("missing") + "/trace.jsonl";
    EXPECT_EQ(Trace::Open(engine, bad, error), nullptr);
    // rfind with position 0 can match only at the start, so this checks that the error begins with
    // the path.
    EXPECT_EQ(error.rfind(bad + ": cannot write the trace", 0), 0u) << error;
}

// Dies inside a message it receives.
class Bomb : public Component {
    SF_COMPONENT(Bomb, Component)
public:
    // abort raises SIGABRT directly, so the trace's signal handling sees it first.
    void Explode() { std::abort(); }
    // terminate calls the installed terminate handler before any abort, so the reason names
    // std::terminate and not the signal.
    void Throw() { std::terminate(); }
    // Messages find their method by these names, so they must match the strings the death test
    // sends.
    static void Describe(ClassInfo<Bomb>& c) {
        c.Method("Explode", &Bomb::Explode);
        c.Method("Throw", &Bomb::Throw);
    }
};

// Runs a frame, sends "Recover" to a dummy, then `message` to a bomb, in a traced engine that catches
// crashes.
void CrashWhileTracing(const std::string& path, const char* message) {
    // Meant to run only inside EXPECT_DEATH, whose child process takes the crash and the handlers
    // installed by CatchCrashes, leaving the test process as it was.
    Engine engine;
    engine.LoadSceneNow("Crash");
    std::string error;
    engine.AddSystem(Trace::Open(engine, path, error));
    Trace::CatchCrashes();
    engine.scene().CreateObject("Dummy")->AddComponent<Dummy>();
    engine.scene().CreateObject("Bomb")->AddComponent<Bomb>();
    engine.RunFrame(1.0f / 30.0f);
    // This message is delivered in full, so its line has received=1; the next one never returns,
    // and its line must be written with received still null.
    SendMessage(engine.scene().Find("Dummy"), "Recover");
    SendMessage(engine.scene().Find("Bomb"), message);
}

// GoogleTest runs suites whose names end in DeathTest before the others, so keep that ending.
TEST(TraceDeathTest, AFatalSignalOrTerminateStillWritesTheTraceWithTheMessageBeingDelivered) {
    struct Case {
        const char* message;
        const char* reason;
    } cases[] = {{"Explode", "signal SIGABRT"}, {"Throw", "std::terminate"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string path = TempPath(std::string(c.message) + ".jsonl");
        EXPECT_DEATH(CrashWhileTracing(path, c.message), "");
        // The child wrote the file and the parent reads it, so the lines prove that the trace
        // reached the disk before the process died.
        const std::vector<json> lines = ReadJsonLines(path);
        // Start, two messages and one end: a crash that passes through both terminate and abort
        // must still leave a single end line.
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(Brief(lines[1]),
                  R"(message sender=null target="#Dummy" name="Recover" value=null received=1)");
        EXPECT_EQ(Brief(lines[2]), std::string(R"(message sender=null target="#Bomb" name=")") + c.message +
                                       R"(" value=null received=null)")
            << "still being delivered";
        EXPECT_EQ(lines[3]["event"], "end");
        EXPECT_EQ(lines[3]["reason"], c.reason);
        EXPECT_EQ(lines[3]["frame"], 1);
    }
}

}  // namespace
}  // namespace diagtest
