/*
 * Checks when suspended routines and delayed calls go on, driving a world frame by frame at 1/30
 * s. Two components carry the bodies: one logs text or counts ticks, the other records who stepped
 * in which frame. A test starts a body by its registered name, runs some frames and compares what
 * was recorded. The expected values rest on two facts: a routine's first step runs inside its
 * start, and its later steps run from within the frames. Each test builds its own world, so
 * nothing carries over between them.
 */
#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {

class Routines : public Component {
    SF_COMPONENT(Routines, Component)
public:
    std::vector<std::string> log;
    int ticks = 0;

    Routine Waiter(float seconds) {
        log.push_back("begin");
        co_await Wait(seconds);
        log.push_back("after " + std::to_string(time().frameCount));
    }
    // Ticks once in its start and once in each frame after, so one instance gives 1 plus the
    // frames run. It ends only by a stop or with its object.
    Routine Ticker() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    Routine Stepper() {
        for (int i = 0; i < 3; ++i) {
            log.push_back("step " + std::to_string(time().fixedStepCount));
            co_await NextFixedStep();
        }
    }
    Routine SelfStopper() {
        log.push_back("self");
        StopRoutine("SelfStopper");
        co_await NextFrame();
        log.push_back("never");
    }
    void Called() { log.push_back("called " + std::to_string(time().frameCount)); }
    void Other() { log.push_back("other"); }
    void StartWaiter() { StartRoutine("Waiter", 0.05f); }

    static void Describe(ClassInfo<Routines>& c) {
        c.Routine("Waiter", &Routines::Waiter);
        c.Routine("Ticker", &Routines::Ticker);
        c.Routine("Stepper", &Routines::Stepper);
        c.Routine("SelfStopper", &Routines::SelfStopper);
        c.Method("Called", &Routines::Called);
        c.Method("Other", &Routines::Other);
        c.Method("StartWaiter", &Routines::StartWaiter);
    }
};

TEST(Routine, FirstStepRunsInsideStartAndWaitCountsGameTime) {
    TestWorld w;
    auto* r = w.CreateWith<Routines>("R");
    w.Frames(1);
    ASSERT_TRUE(r->StartRoutine("Waiter", 0.1f));
    EXPECT_EQ(r->log, std::vector<std::string>{"begin"});
    w.Frames(2);
    EXPECT_EQ(r->log.size(), 1u);
    w.Frames(1);  // 0.1 s is exactly three frames of 1/30 s
    ASSERT_EQ(r->log.size(), 2u);
    EXPECT_EQ(r->log[1], "after 4");
}

// Two tickers make two ticks at the start and two in the single frame, so 4 has to stand after the
// stop. The waiter's 0.05 s falls due in frame 2, within the three frames that follow.
TEST(Routine, StopByNameStopsEveryInstanceOfThatNameOnly) {
    TestWorld w;
    auto* r = w.CreateWith<Routines>("R");
    r->StartRoutine("Ticker");
    r->StartRoutine("Ticker");
    r->StartRoutine("Waiter", 0.05f);
    EXPECT_EQ(r->ticks, 2);
    w.Frames(1);
    EXPECT_EQ(r->ticks, 4);
    r->StopRoutine("Ticker");
    EXPECT_FALSE(r->IsRoutineRunning("Ticker"));
    w.Frames(3);
    EXPECT_EQ(r->ticks, 4);
    EXPECT_EQ(r->log.back().rfind("after", 0), 0u) << "the other routine went on";
}

TEST(Routine, StoppingItselfEndsAtItsNextWait) {
    TestWorld w;
    auto* r = w.CreateWith<Routines>("R");
    r->StartRoutine("SelfStopper");
    w.Frames(3);
    EXPECT_EQ(r->log, std::vector<std::string>{"self"});
}

TEST(Routine, KeepsRunningWhileDisabledAndEndsWithItsObject) {
    TestWorld w;
    auto* r = w.CreateWith<Routines>("R");
    r->StartRoutine("Ticker");
    r->SetEnabled(false);
    w.Frames(2);
    EXPECT_EQ(r->ticks, 3);
    w.scene().Destroy(r->gameObject());
    w.Frames(1);  // removed at the end of this frame, after one more resume
    EXPECT_EQ(w.scene().routines().count(), 0u);
    w.Frames(2);
}

// The first line is written at the start, before any step. Frame 1 makes step 1 and frame 2 makes
// steps 2 and 3, so the third resume just lets the loop end.
TEST(Routine, FixedStepWaitsFollowPhysicsSteps) {
    TestWorld w;
    auto* r = w.CreateWith<Routines>("R");
    r->StartRoutine("Stepper");
    // 1/30 s frames with 0.02 s steps: steps alternate 1 and 2 per frame.
    w.Frames(2);
    EXPECT_EQ(r->log, (std::vector<std::string>{"step 0", "step 1", "step 2"}));
}

// The 30 paused frames take nothing off the 0.1 s, which starts to count only after them: three
// frames of running time then end in frame 33.
TEST(Routine, PauseFreezesWaitsAndDelayedCallsButNotFrames) {
    TestWorld w;
    auto* r = w.CreateWith<Routines>("R");
    r->StartRoutine("Waiter", 0.1f);
    r->StartRoutine("Ticker");
    r->Invoke("Called", 0.1f);
    w.time().timeScale = 0;
    w.time().fixedDeltaTime = 0;
    const int64_t steps = w.time().fixedStepCount;
    w.Frames(30);
    EXPECT_EQ(r->log, std::vector<std::string>{"begin"});
    EXPECT_EQ(w.time().fixedStepCount, steps) << "no physics while paused";
    EXPECT_EQ(r->ticks, 31) << "next-frame waits go on";
    w.time().timeScale = 1;
    w.time().fixedDeltaTime = 0.02f;
    w.Frames(3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin", "after 33", "called 33"}));
}

TEST(DelayedCall, RunsOnceInDueOrderAndCancelsByName) {
    TestWorld w;
    auto* r = w.CreateWith<Routines>("R");
    // The later call is set up first, so the order of the log comes from the due times: 0.1 s is
    // frame 3 and 0.2 s is frame 6. The call at 0.5 s, due in frame 15, is still pending then and
    // is the one CancelInvoke removes.
    r->Invoke("Other", 0.2f);
    r->Invoke("Called", 0.1f);
    r->Invoke("Called", 0.5f);
    EXPECT_TRUE(r->IsInvoking("Called"));
    w.Frames(6);
    EXPECT_EQ(r->log, (std::vector<std::string>{"called 3", "other"}));
    r->CancelInvoke("Called");
    EXPECT_FALSE(r->IsInvoking("Called"));
    w.Frames(30);
    EXPECT_EQ(r->log.size(), 2u);
}

TEST(DelayedCall, ZeroDelayRunsNextFrameAndDiesWithObject) {
    TestWorld w;
    auto* r = w.CreateWith<Routines>("R");
    r->Invoke("Called", 0);
    EXPECT_TRUE(r->log.empty());
    w.Frames(1);
    EXPECT_EQ(r->log, std::vector<std::string>{"called 1"});
    r->Invoke("Called", 0.1f);
    // The object goes at the end of the next frame, before the 0.1 s is over, and the pending call
    // must leave with it.
    w.scene().Destroy(r->gameObject());
    w.Frames(10);
    EXPECT_EQ(w.scene().invokeCount(), 0u);
}

// Writes down, for every step of a loop of short waits, the frame it ran in and the game time its wait
// fell due at (the moment the next wait counts from).
class Stepping : public Component {
    SF_COMPONENT(Stepping, Component)
public:
    struct Step {
        std::string who;
        int64_t frame;
    };
    std::vector<Step> steps;
    int calls = 0;
    int chained = 0;
    // Records first and waits after, so the six records lie 0 to 0.05 s from the start and the
    // sixth wait only delays the end.
    Routine Short(std::string who) {
        for (int i = 0; i < 6; ++i) {
            steps.push_back({who, time().frameCount});
            co_await Wait(0.01f);
        }
    }
    Routine Zero() {
        for (;;) {
            ++calls;
            co_await Wait(0);
        }
    }
    // About 3333 of these waits fit into a frame of 1/30 s, so it is the limit on catching up that
    // decides how many resumes a frame makes.
    Routine Tiny() {
        for (;;) {
            ++calls;
            co_await Wait(1e-5f);
        }
    }
    // Sets itself up again while it runs; if a zero delay counted as already due, the frame would
    // never end.
    void Again() {
        ++chained;
        Invoke("Again", 0);
    }
    static void Describe(ClassInfo<Stepping>& c) {
        c.Routine("Short", &Stepping::Short);
        c.Routine("Zero", &Stepping::Zero);
        c.Routine("Tiny", &Stepping::Tiny);
        c.Method("Again", &Stepping::Again);
    }
};

TEST(Routine, ShortWaitsFallingDueInOneFrameAllRunThereEachRoutineInOrder) {
    TestWorld w;
    auto* s = w.CreateWith<Stepping>("S");
    w.Frames(1);
    s->StartRoutine("Short", std::string("a"));
    s->StartRoutine("Short", std::string("b"));
    w.Frames(2);
    // Steps at 0, 0.01, ... 0.05 s after the start: frame 1 (the start), then three in frame 2 (0.01 to
    // 0.03 s), then the two left in frame 3.
    std::vector<std::string> seen;
    for (const auto& step : s->steps) seen.push_back(step.who + std::to_string(step.frame));
    // Routine a makes all its due steps before b makes any. Merging the two by due time would give
    // a2, b2, a2, b2 instead.
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "a2", "a2", "a2", "b2", "b2", "b2", "a3", "a3",
                                              "b3", "b3"}));
}

TEST(Routine, AZeroWaitOrAZeroDelayWaitsForTheNextFrameAndATinyWaitCannotHangAFrame) {
    struct Case {
        const char* routine;
        int perFrame;  ///< resumes a frame after the first
    };
    for (const Case& c : {Case{"Zero", 1}, Case{"Tiny", kMaxCatchUpPerFrame}}) {
        SCOPED_TRACE(c.routine);
        TestWorld w;
        auto* s = w.CreateWith<Stepping>("S");
        w.Frames(1);
        s->StartRoutine(c.routine);
        const int first = s->calls;
        w.Frames(3);
        EXPECT_EQ(s->calls - first, 3 * c.perFrame);
    }
    TestWorld w;
    auto* s = w.CreateWith<Stepping>("S");
    s->Invoke("Again", 0);
    w.Frames(4);
    EXPECT_EQ(s->chained, 4) << "a call setting itself again with no delay runs once a frame";
}

// Counted from the frame's own time, the wait would end in the frame after and the log would read
// "after 5".
TEST(DelayedCall, AWaitOrACallStartedByADueCallCountsFromWhenItFellDue) {
    TestWorld w;
    auto* r = w.CreateWith<Routines>("R");
    w.Frames(1);
    // Due 0.05 s in (frame 3 at 0.067 s); its 0.05 s wait then falls due at 0.1 s, frame 4, not 0.117 s.
    r->Invoke("StartWaiter", 0.05f);
    w.Frames(3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin", "after 4"}));
}

}  // namespace
