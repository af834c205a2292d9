// A trace only watches: a run traced ends exactly where the same run untraced ends, and a trace watches its
// own engine, never another engine of the same process.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "DiagTestKit.h"
#include "game/GameSetup.h"
#include "platform/diag/StateDump.h"
#include "platform/diag/Trace.h"
#include "support/AutopilotLevel.h"
#include "support/TestWorld.h"

namespace diagtest {
namespace {

using json = nlohmann::json;

// Traces `engine` to `path`; the trace is one of the engine's systems from then on.
Trace* StartTrace(Engine& engine, const std::string& path) {
    std::string error;
    std::unique_ptr<Trace> t = Trace::Open(engine, path, error);
    EXPECT_TRUE(t) << error;
    return t ? engine.AddSystem(std::move(t)) : nullptr;
}

int CountEvents(const std::vector<json>& lines, const std::string& event) {
    int n = 0;
    for (const json& line : lines) n += line["event"] == event;
    return n;
}

// The autopilot plays the first level in two engines side by side, one traced, frame for frame: enemies
// spawn, shoot, are hit and removed with their routines and calls still pending, coins drop.
TEST(TracedRun, ALevelPlayedTracedEndsInTheSameStateAsUntraced) {
    LogCapture quiet;
    GameConfig config;
    config.autoplay = true;
    Engine traced(7), plain(7);
    ASSERT_TRUE(LoadLvl1WithEveryAbility(traced, config));
    ASSERT_TRUE(LoadLvl1WithEveryAbility(plain, config));
    const std::string path = TempPath("level.jsonl");
    Trace* trace = StartTrace(traced, path);
    ASSERT_NE(trace, nullptr);
    EXPECT_EQ(plain.observer(), nullptr) << "the other engine is not observed";

    for (int f = 0; f < 30 * 40; ++f) {
        traced.RunFrame(1.0f / 30.0f);
        plain.RunFrame(1.0f / 30.0f);
        if (f % 300 == 299) {
            ASSERT_EQ(DiffFriendlyJson(DumpState(traced)), DiffFriendlyJson(DumpState(plain)))
                << "frame " << f;
        }
    }
    trace->Flush();
    const std::vector<json> lines = ReadJsonLines(path);
    EXPECT_GT(CountEvents(lines, "destroy"), 0) << "the run removed objects while traced";
    EXPECT_GT(CountEvents(lines, "instantiate"), 0);
    EXPECT_GT(CountEvents(lines, "message"), 0);
}

// A small scene that removes objects with routines and delayed calls pending, traced or not.
// Each dummy goes within 0.06 s, before its 0.1 s blink and its call are due.
void PlayRemovals(TestWorld& world, int frames) {
    std::vector<Dummy*> dummies;
    for (int i = 0; i < 4; ++i) {
        GameObject* o = world.Create("Dummy" + std::to_string(i), {static_cast<float>(i), 0, 0});
        dummies.push_back(o->AddComponent<Dummy>());
        o->AddComponent<Gauge>()->armed = true;
    }
    GameObject* keeper = world.Create("Keeper");
    keeper->AddComponent<Gauge>()->armed = true;
    world.Frames(1);
    for (size_t i = 0; i < dummies.size(); ++i) {
        dummies[i]->Invoke("Recover", 0.5f + static_cast<float>(i));
        dummies[i]->StartRoutine("Blink");
        world.scene().Destroy(dummies[i]->gameObject(), 0.02f * static_cast<float>(i));
    }
    world.Frames(frames);
}

TEST(TracedRun, RemovingObjectsWithPendingWorkLeavesTheSameSceneTracedOrNot) {
    TestWorld traced(3), plain(3);
    const std::string path = TempPath("removals.jsonl");
    Trace* trace = StartTrace(traced.engine(), path);
    ASSERT_NE(trace, nullptr);
    PlayRemovals(traced, 20);
    PlayRemovals(plain, 20);
    EXPECT_EQ(DiffFriendlyJson(DumpState(traced.engine())), DiffFriendlyJson(DumpState(plain.engine())));
    EXPECT_EQ(traced.scene().routines().count(), plain.scene().routines().count());
    EXPECT_EQ(traced.scene().invokeCount(), plain.scene().invokeCount());
    trace->Flush();
    const std::vector<json> lines = ReadJsonLines(path);
    EXPECT_EQ(CountEvents(lines, "routineStopped"), 4);
    EXPECT_EQ(CountEvents(lines, "invokeCancelled"), 4);
}

// Two engines, each with or without its own trace: every trace holds its own engine's messages only.
TEST(TracedRun, EachTraceSeesOnlyItsOwnEngine) {
    struct Case {
        bool traceA, traceB;
    };
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(std::string("A ") + (c.traceA ? "traced" : "plain") + ", B " +
                     (c.traceB ? "traced" : "plain"));
        TestWorld a, b;
        GameObject* inA = a.Create("InA");
        inA->AddComponent<Flasher>();
        GameObject* inB = b.Create("InB");
        inB->AddComponent<Flasher>();
        const std::string pathA = TempPath("a.jsonl"), pathB = TempPath("b.jsonl");
        Trace* traceA = c.traceA ? StartTrace(a.engine(), pathA) : nullptr;
        Trace* traceB = c.traceB ? StartTrace(b.engine(), pathB) : nullptr;
        EXPECT_EQ(a.engine().observer() != nullptr, c.traceA);
        EXPECT_EQ(b.engine().observer() != nullptr, c.traceB);
        SendMessage(inA, "Flash");
        SendMessage(inB, "Flash");
        a.Frames(1);
        b.Frames(1);
        for (auto [trace, path, own, other] : {std::tuple{traceA, pathA, "\"#InA\"", "\"#InB\""},
                                               std::tuple{traceB, pathB, "\"#InB\"", "\"#InA\""}}) {
            if (!trace) continue;
            trace->Flush();
            const std::string text = ReadAll(path);
            EXPECT_NE(text.find(own), std::string::npos) << text;
            EXPECT_EQ(text.find(other), std::string::npos) << text;
        }
        if (traceA) traceA->End("done");
        if (traceB) traceB->End("done");
    }
}

}  // namespace
}  // namespace diagtest
