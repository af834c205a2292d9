// Routines that await other routines: an awaited routine runs exactly as if its code were written out in
// the awaiting one (same frames, same steps, same place among the other routines), a group goes on when
// its last member ends, and stopping either side ends what it should.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/TestWorld.h"

namespace {

// Bodies for the tests, all writing to one log in the order their steps run, so comparing two logs
// compares the order of steps between routines as well as their times.
class Awaiting : public Component {
    SF_COMPONENT(Awaiting, Component)
public:
    std::vector<std::string> log;

    // Stamps an entry with the frame and the physics step it ran in. At 30 frames a second with
    // 0.02 s steps, frame 4 lies at 0.133 s with six whole steps done, so a line noted there reads
    // "f4 s6".
    void Note(const std::string& what) {
        log.push_back(what + " f" + std::to_string(time().frameCount) + " s" +
                      std::to_string(time().fixedStepCount));
    }

    // One attack written out, and the same attack as a routine awaiting its parts.
    Routine Inline() {
        Note("a");
        co_await Wait(0.1f);
        Note("b");
        co_await NextFixedStep();
        Note("c");
        co_await NextFrame();
        Note("d");
        co_await Wait(0.05f);
        Note("e");
    }
    // Ends right after a physics-step wait, so Split has to go on inside that same physics step
    // for "c" to carry the stamp it has in Inline.
    Routine PartOne() {
        co_await Wait(0.1f);
        Note("b");
        co_await NextFixedStep();
    }
    // Its last act is an await: when Nested ends, PartTwo must end with it, so that the 0.05 s
    // wait in Split counts from "d" as it does in Inline.
    Routine PartTwo() {
        Note("c");
        co_await RunToEnd(Nested());
    }
    Routine Nested() {
        co_await NextFrame();
        Note("d");
    }
    Routine Split() {
        Note("a");
        co_await RunToEnd(PartOne());
        co_await RunToEnd(PartTwo());
        co_await Wait(0.05f);
        Note("e");
    }
    // Another routine started after the attack: its steps keep their place after the attack's.
    Routine Neighbour() {
        for (int i = 0; i < 8; ++i) {
            Note("n");
            co_await NextFrame();
        }
    }

    Routine After(float seconds, std::string what) {
        co_await Wait(seconds);
        Note(what);
    }
    // The co_return is what makes this a coroutine; it ends in its first step without suspending.
    Routine Instant(std::string what) {
        Note(what);
        co_return;
    }
    Routine Group() {
        co_await RunAllToEnd(After(0.2f, "slow"), After(0.1f, "fast"), Instant("now"));
        Note("group done");
    }
    Routine NothingToWaitFor() {
        co_await RunAllToEnd(Instant("x"), Instant("y"));
        Note("went on");
    }
    // Has no end of its own: a routine awaiting it goes on only once this one is stopped.
    Routine Long() {
        for (int i = 0;; ++i) {
            Note("long");
            co_await Wait(0.1f);
        }
    }
    Routine Parent() {
        Note("parent");
        co_await RunRoutine("Long");
        Note("parent again");
        co_await Wait(1);
        Note("parent end");
    }
    // A stop from inside takes effect at the next wait: the note after StopRoutine is still
    // written, while the line after the following co_await is not reached.
    Routine StopsItsParent() {
        co_await NextFrame();
        StopRoutine("Stopped");
        Note("stopped it");
        co_await NextFrame();
        Note("never");
    }
    Routine Stopped() {
        co_await RunToEnd(StopsItsParent());
        Note("never either");
    }

    // A cycle that starts an attack by name and goes on once it has ended: by polling, and by waiting.
    Routine Attack() {
        Note("attack");
        co_await Wait(0.1f);
        co_await NextFrame();
        Note("attack end");
    }
    // Starts the attack apart instead of awaiting it, then looks at every physics step whether it
    // still runs. The end is therefore seen at the first physics step after it, not in the step
    // the attack ended in, as it would be with RunToEnd.
    Routine Polling() {
        for (int i = 0; i < 3; ++i) {
            StartRoutine("Attack");
            while (IsRoutineRunning("Attack")) co_await NextFixedStep();
            Note("next");
        }
    }
    Routine Waiting() {
        for (int i = 0; i < 3; ++i) {
            StartRoutine("Attack");
            co_await WaitForRoutine("Attack");
            Note("next");
        }
    }

    // Names are needed for routines that are started, stopped or looked up by string. PartOne,
    // PartTwo, Nested, After, Instant and StopsItsParent are passed on as Routine objects and need
    // none.
    static void Describe(ClassInfo<Awaiting>& c) {
        c.Routine("Attack", &Awaiting::Attack);
        c.Routine("Polling", &Awaiting::Polling);
        c.Routine("Waiting", &Awaiting::Waiting);
        c.Routine("Inline", &Awaiting::Inline);
        c.Routine("Split", &Awaiting::Split);
        c.Routine("Neighbour", &Awaiting::Neighbour);
        c.Routine("Group", &Awaiting::Group);
        c.Routine("NothingToWaitFor", &Awaiting::NothingToWaitFor);
        c.Routine("Long", &Awaiting::Long);
        c.Routine("Parent", &Awaiting::Parent);
        c.Routine("Stopped", &Awaiting::Stopped);
    }
};

// The log of `attack` followed by a neighbour on one shared log, over a second and a half.
std::vector<std::string> Play(const char* attack) {
    TestWorld w;
    auto* r = w.CreateWith<Awaiting>("R");
    w.Frames(1);
    // Started before the neighbour, so its lines come first where both run in the same step; a
    // routine that lost its place would reorder the log.
    r->StartRoutine(attack);
    r->StartRoutine("Neighbour");
    w.Seconds(1.5f);
    return r->log;
}

TEST(RoutineAwait, AnAwaitedRoutineRunsAsIfWrittenOutInTheAwaitingOne) {
    const std::vector<std::string> written = Play("Inline");
    ASSERT_EQ(std::count_if(written.begin(), written.end(), [](const std::string& s) { return s[0] != 'n'; }),
              5);
    EXPECT_EQ(Play("Split"), written);
}

TEST(RoutineAwait, WaitingForARoutineStartedApartGoesOnAsAPollEveryPhysicsStepWould) {
    const std::vector<std::string> polled = Play("Polling");
    // Matches the whole word, because the neighbour's "n" lines share its first letter. All three
    // rounds must have finished within the 1.5 s.
    ASSERT_EQ(std::count_if(polled.begin(), polled.end(),
                            [](const std::string& s) { return s.rfind("next", 0) == 0; }),
              3);
    EXPECT_EQ(Play("Waiting"), polled);
}

TEST(RoutineAwait, WaitingForARoutineThatIsNotRunningGoesOnAtOnce) {
    TestWorld w;
    auto* r = w.CreateWith<Awaiting>("R");
    bool after = false;
    // The captures live in the lambda object, not in the coroutine's frame, so `body` must outlive
    // the routine. It does: the routine ends inside StartRoutine, which is also why the check
    // needs no frame.
    auto body = [&]() -> Routine {
        co_await r->WaitForRoutine("Attack");
        after = true;
    };
    r->StartRoutine(body());
    EXPECT_TRUE(after);
}

TEST(RoutineAwait, AGroupGoesOnInTheStepItsLastMemberEnds) {
    TestWorld w;
    auto* r = w.CreateWith<Awaiting>("R");
    w.Frames(1);
    r->StartRoutine("Group");
    EXPECT_EQ(r->log, std::vector<std::string>{"now f1 s1"});
    w.Seconds(0.5f);
    // Started in frame 1: 0.1 s is three frames and 0.2 s is six, hence frames 4 and 7. The
    // group's own line has the stamp of "slow", so no frame or physics step passes between the
    // last member's end and the next line of Group.
    EXPECT_EQ(r->log,
              (std::vector<std::string>{"now f1 s1", "fast f4 s6", "slow f7 s11", "group done f7 s11"}));
}

// Two waits of `first` then one of `then`: written out, and with the first two in an awaited routine.
// Each notes the frame and the game time its last step ran at.
class Timed : public Component {
    SF_COMPONENT(Timed, Component)
public:
    // Stays -1 until Mark runs, so a body that did not reach its end cannot pass for one that did.
    int64_t frame = -1;
    double at = -1;

    Routine WrittenOut(float first, float then) {
        co_await Wait(first);
        co_await Wait(first);
        co_await Wait(then);
        Mark();
    }
    Routine TwoWaits(float first) {
        co_await Wait(first);
        co_await Wait(first);
    }
    Routine AwaitingTwoWaits(float first, float then) {
        co_await RunToEnd(TwoWaits(first));
        co_await Wait(then);
        Mark();
    }
    Routine AwaitingAwaiting(float first, float then) { co_await RunToEnd(AwaitingTwoWaits(first, then)); }
    static void Describe(ClassInfo<Timed>&) {}

private:
    void Mark() {
        frame = time().frameCount;
        // Inside a step, clock() gives the moment the wait fell due, not the time of the frame:
        // after 0.27 + 0.27 + 0.12 s it is 0.66 s past the start, though the step runs in the
        // frame at 0.667 s.
        at = scene().routines().clock();
    }
};

// Counting from the frame that saw the end would show: 0.54 s is seen at 0.567 s, and 0.12 s on
// from there is 0.687 s, one frame later than the frame at 0.667 s in which 0.66 s falls due.
TEST(RoutineAwait, TheAwaitingRoutinesNextWaitCountsFromWhenTheAwaitedOneEnded) {
    struct Case {
        float first, then;
    };
    // At 30 frames a second: 0.5 s is a frame's time; 0.54 s and 0.52 s are not, and 0.52 s + 0.01 s
    // falls due inside the frame that sees the awaited routine end.
    for (const Case& c : {Case{0.25f, 0.1f}, Case{0.27f, 0.12f}, Case{0.26f, 0.01f}}) {
        SCOPED_TRACE(std::to_string(c.first) + " twice, then " + std::to_string(c.then));
        auto run = [&](Routine (Timed::*body)(float, float)) {
            TestWorld w;
            auto* t = w.CreateWith<Timed>("T");
            w.Frames(1);
            const double start = w.scene().routines().now();
            t->StartRoutine((t->*body)(c.first, c.then));
            w.Seconds(1.5f);
            return std::pair<int64_t, double>{t->frame, t->at - start};
        };
        const auto written = run(&Timed::WrittenOut);
        ASSERT_GT(written.first, 0);
        EXPECT_NEAR(written.second, 2 * c.first + c.then, 1e-5);
        for (auto body : {&Timed::AwaitingTwoWaits, &Timed::AwaitingAwaiting}) {
            const auto awaited = run(body);
            EXPECT_EQ(awaited.first, written.first) << "the frame of the last step";
            EXPECT_NEAR(awaited.second, written.second, 1e-5) << "the game time of the last step";
        }
    }
}

TEST(RoutineAwait, RoutinesThatEndInTheirFirstStepDoNotHoldTheAwaitingOne) {
    TestWorld w;
    auto* r = w.CreateWith<Awaiting>("R");
    r->StartRoutine("NothingToWaitFor");
    EXPECT_EQ(r->log, (std::vector<std::string>{"x f0 s0", "y f0 s0", "went on f0 s0"}));
    EXPECT_FALSE(r->IsRoutineRunning("NothingToWaitFor"));
}

TEST(RoutineAwait, AnAwaitedRoutineIsFoundAndStoppedByItsNameAndTheAwaitingOneGoesOn) {
    TestWorld w;
    auto* r = w.CreateWith<Awaiting>("R");
    r->StartRoutine("Parent");
    w.Seconds(0.25f);
    EXPECT_TRUE(r->IsRoutineRunning("Long"));
    EXPECT_TRUE(std::none_of(r->log.begin(), r->log.end(), [](auto& s) {
        return s.rfind("parent again", 0) == 0;
    })) << "it waits for what it awaits";
    r->StopRoutine("Long");
    EXPECT_FALSE(r->IsRoutineRunning("Long"));
    EXPECT_TRUE(r->IsRoutineRunning("Parent"));
    // Taken right after the stop and compared at the end, to show that Long made no further step
    // while Parent went on.
    const size_t longs =
        std::count_if(r->log.begin(), r->log.end(), [](auto& s) { return s.rfind("long", 0) == 0; });
    w.Frames(1);
    ASSERT_FALSE(r->log.empty());
    EXPECT_EQ(r->log.back().rfind("parent again", 0), 0u);
    w.Seconds(1.5f);
    EXPECT_EQ(r->log.back().rfind("parent end", 0), 0u);
    EXPECT_EQ(longs, static_cast<size_t>(std::count_if(r->log.begin(), r->log.end(),
                                                       [](auto& s) { return s.rfind("long", 0) == 0; })));
}

TEST(RoutineAwait, StoppingTheAwaitingRoutineStopsWhatItAwaits) {
    TestWorld w;
    auto* r = w.CreateWith<Awaiting>("R");
    r->StartRoutine("Parent");
    w.Seconds(0.25f);
    r->StopRoutine("Parent");
    EXPECT_FALSE(r->IsRoutineRunning("Long"));
    const std::vector<std::string> before = r->log;
    w.Seconds(1);
    EXPECT_EQ(r->log, before);
    EXPECT_EQ(w.scene().routines().count(), 0u);
}

TEST(RoutineAwait, AnAwaitedRoutineMayStopTheOneAwaitingIt) {
    TestWorld w;
    auto* r = w.CreateWith<Awaiting>("R");
    r->StartRoutine("Stopped");
    // The stop comes in the first of these frames, from inside the awaited routine; the others
    // give both "never" lines time to appear if either routine went on.
    w.Frames(4);
    ASSERT_EQ(r->log.size(), 1u);
    EXPECT_EQ(r->log[0].rfind("stopped it", 0), 0u);
    EXPECT_EQ(w.scene().routines().count(), 0u);
}

TEST(RoutineAwait, AwaitedRoutinesEndWithTheirObject) {
    TestWorld w;
    auto* r = w.CreateWith<Awaiting>("R");
    r->StartRoutine("Parent");
    w.Frames(2);
    w.scene().Destroy(r->gameObject());
    w.Frames(1);
    EXPECT_EQ(w.scene().routines().count(), 0u);
    // Runs on with the component gone: a wait still queued for Parent or Long would resume into a
    // destroyed object here.
    w.Frames(5);
}

// An unknown name neither suspends nor ends the awaiting routine: the line after the await runs
// before StartRoutine returns.
TEST(RoutineAwait, ANameWithoutARoutineIsNothingToAwait) {
    TestWorld w;
    auto* r = w.CreateWith<Awaiting>("R");
    LogCapture quiet;
    bool after = false;
    auto body = [&]() -> Routine {
        co_await r->RunRoutine("NoSuchRoutine");
        after = true;
    };
    r->StartRoutine(body());
    EXPECT_TRUE(after);
}

}  // namespace
