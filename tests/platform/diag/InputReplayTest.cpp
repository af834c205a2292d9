/*
 * Proves that recorded input, played back into a fresh engine, leads to the same state as the
 * first run. Most tests build a run from a Pilot that writes Input and a Walker that turns it into
 * position and counters, record it to a JSON-lines file, then run again with the Pilot idle and
 * compare state dumps as text. Others check the format itself: which frames get a line, exact
 * floats, and the messages for broken files. The last ones go through Diagnostics and the whole
 * game. A recording is read only after the run that wrote it has been destroyed, which completes
 * the file.
 */
#include "platform/diag/InputReplay.h"

#include <cmath>

#include "DiagTestKit.h"
#include "game/GameApp.h"
#include "platform/app/App.h"
#include "platform/diag/DiagApp.h"
#include "platform/diag/InputRecorder.h"
#include "platform/diag/StateDump.h"
#include "platform/input/InputSystem.h"
#include "platform/settings/OptionsStore.h"

namespace diagtest {
namespace {

using json = nlohmann::json;

// Writes Input during its Update for the next frame, as the game's autopilot does: a circling move
// stick, a tap now and then (down one frame, up the next), a held and pressed key, the fire tap and one
// loss of focus.
class Pilot : public Component {
    SF_COMPONENT(Pilot, Component)
public:
    // When false the object stays in the scene but leaves Input alone, so a replayed scene holds
    // the same objects as the recorded one.
    bool drive = true;
    void Update() override {
        Input* in = engine().service<Input>();
        if (!in || !drive) return;
        // Every pattern below depends on the frame number alone, so no state is carried between
        // frames.
        const int n = static_cast<int>(time().frameCount);
        in->SetMoveAxis({std::cos(n * 0.3f), std::sin(n * 0.3f)});
        in->SetAimAxis(n % 5 == 0 ? Vec2{0.6f, -0.8f} : Vec2{});
        // A tap takes two frames: at n = 7 the touch has phase 0, at n = 8 phase 2, and from n = 9
        // the list is empty until n = 14. Dividing by 3 gives positions without a short decimal
        // form, such as 102.333..., so a rounded recording would not match.
        if (n % 7 == 0) {
            in->SetTouches({Touch{9, {100.0f + n / 3.0f, 200}, 0}});
        } else if (n % 7 == 1) {
            in->SetTouches({Touch{9, {100.0f + n / 3.0f, 200}, 2}});
        } else {
            in->SetTouches({});
        }
        // At n = 4 the key is in the first list only, at n = 8 in both, so the two lists are told
        // apart.
        in->SetKeys(n % 4 == 0 ? std::vector<std::string>{"w"} : std::vector<std::string>{},
                    n % 8 == 0 ? std::vector<std::string>{"w"} : std::vector<std::string>{});
        in->SetFireTapped(n % 6 == 0);
        // Frame 20 alone is unfocused and carries the loss, which is why a run of 90 frames counts
        // exactly one.
        in->SetFocus(n != 20, n == 20);
    }
};

// Reads everything Input holds and walks with a little randomness, so that a dump tells runs apart.
class Walker : public Component {
    SF_COMPONENT(Walker, Component)
public:
    // Running totals keep the trace of a single wrong frame, so a later dump still shows it.
    int taps = 0, releases = 0, presses = 0, fires = 0, focusLosses = 0;
    float aimed = 0;
    void Update() override {
        const Input* in = engine().service<Input>();
        Vec3 p = gameObject()->position();
        // One random number is drawn each frame whatever the input is. Runs of the same seed
        // therefore stay in step, and runs of different seeds drift apart even with equal input.
        p.x += in->moveAxis().x * 0.1f + random().Range(-0.01f, 0.01f);
        p.y += in->moveAxis().y * 0.1f;
        gameObject()->SetPosition(p);
        aimed += in->aimAxis().Length();
        // The nested choice picks the counter to raise: phase 2 goes to releases, any other phase
        // to taps. The Pilot sends only phases 0 and 2.
        for (const Touch& t : in->touches()) (t.phase == 0 ? taps : t.phase == 2 ? releases : taps) += 1;
        // The truth values add as 0 or 1, so a frame in which "w" is both newly pressed and held
        // counts 2.
        presses += in->GetKeyDown("w") + in->GetKey("w");
        fires += in->fireTapped();
        focusLosses += in->focusLost();
    }
    // Listing the counters as fields is what brings them into the dump; a new counter has to be
    // added here to take part in the comparison.
    static void Describe(ClassInfo<Walker>& c) {
        c.Field("taps", &Walker::taps);
        c.Field("releases", &Walker::releases);
        c.Field("presses", &Walker::presses);
        c.Field("fires", &Walker::fires);
        c.Field("focusLosses", &Walker::focusLosses);
        c.Field("aimed", &Walker::aimed);
    }
};

// One run: a walker, then the pilot (last, like the game's autopilot), with the given input device.
struct WalkRun {
    // The Walker is created before the Pilot, so it reads what the input system delivered for this
    // frame before the Pilot writes the values for the next one. Swapping the two would let the
    // Walker see input that has not passed through the recording device yet.
    explicit WalkRun(uint64_t seed, std::unique_ptr<InputDevice> device, bool pilotDrives) : engine(seed) {
        engine.AddSystem(std::make_unique<InputSystem>(engine, std::move(device)), 0);
        engine.LoadSceneNow("Walk");
        engine.scene().CreateObject("Walker")->AddComponent<Walker>();
        engine.scene().CreateObject("Pilot")->AddComponent<Pilot>()->drive = pilotDrives;
    }
    std::string Dump() { return DiffFriendlyJson(DumpState(engine)); }
    // Looks the object up by name at each call, so it needs the "Walk" scene still loaded with its
    // Walker.
    Walker& walker() { return *engine.scene().Find("Walker")->GetComponent<Walker>(); }
    Engine engine;
};

// A failed load is reported here but does not end the test; the caller gets null and has to check
// before using it.
std::unique_ptr<InputReplay> LoadReplay(const std::string& path) {
    std::string error;
    std::unique_ptr<InputReplay> r = InputReplay::Load(path, error);
    EXPECT_TRUE(r) << error;
    return r;
}

TEST(InputReplay, ARecordedRunReplaysToTheSameStateFrameForFrame) {
    const std::string path = TempPath("walk.jsonl");
    constexpr int kFrames = 90;
    std::vector<std::string> recordedDumps;
    {
        // The seed in the header is only what the file says; the run below is given the same 4
        // separately.
        InputRunInfo info;
        info.seed = 4;
        std::string error;
        auto recorder = InputRecorder::Open(path, info, error);
        ASSERT_TRUE(recorder) << error;
        // No inner device is wrapped, so the recording holds nothing but what the Pilot wrote.
        WalkRun run(4, std::make_unique<RecordingInputDevice>(nullptr, std::move(recorder)), true);
        for (int i = 0; i < kFrames; ++i) {
            run.engine.RunFrame(1.0f / 30.0f);
            // A dump is kept for each frame, not just the last, so that a divergence is reported
            // at the frame where it first appears.
            recordedDumps.push_back(run.Dump());
        }
        // Guards against a recording that is equal only because nothing happened. A tap every
        // seventh frame gives about 12 in 90 frames, a fire every sixth about 15, and an aim of
        // length 1 every fifth a total of about 18.
        EXPECT_GT(run.walker().taps, 10);
        EXPECT_GT(run.walker().releases, 10);
        EXPECT_GT(run.walker().presses, 10);
        EXPECT_GT(run.walker().fires, 10);
        EXPECT_EQ(run.walker().focusLosses, 1);
        EXPECT_GT(run.walker().aimed, 10);
    }
    std::unique_ptr<InputReplay> replay = LoadReplay(path);
    ASSERT_TRUE(replay);
    EXPECT_TRUE(replay->complete());
    // The recording's length, header and completeness are checked before the replay is moved into
    // the device, since the pointer is empty afterwards.
    EXPECT_EQ(replay->endFrame(), kFrames);
    EXPECT_EQ(replay->info().seed, 4u);

    WalkRun run(4, std::make_unique<ReplayInputDevice>(nullptr, std::move(replay)), /*pilotDrives=*/false);
    int frames = 0;
    // The replay is expected to request the quit itself. The cap of 180 frames bounds the loop if
    // that request never comes.
    while (!run.engine.quitRequested() && frames < 2 * kFrames) {
        run.engine.RunFrame(1.0f / 30.0f);
        // The dump after the first frame is at index 0, so the index trails the frame number by
        // one. An assertion stops at the first difference, as all later frames would differ too.
        ASSERT_EQ(run.Dump(), recordedDumps[static_cast<size_t>(frames)]) << "frame " << frames + 1;
        ++frames;
    }
    EXPECT_EQ(frames, kFrames) << "the replay ends the run at the recording's last frame";
}

TEST(InputReplay, TheDumpTellsAReplayWithAnotherSeedOrNoInputApart) {
    const std::string path = TempPath("walk.jsonl");
    std::string recorded;
    {
        std::string error;
        auto recorder = InputRecorder::Open(path, InputRunInfo(), error);
        WalkRun run(4, std::make_unique<RecordingInputDevice>(nullptr, std::move(recorder)), true);
        for (int i = 0; i < 30; ++i) run.engine.RunFrame(1.0f / 30.0f);
        recorded = run.Dump();
    }
    // Both seeds get the same recorded input. Seed 4 must reproduce the dump and seed 5 must not,
    // because the Walker's random steps differ.
    for (uint64_t seed : {4u, 5u}) {
        WalkRun run(seed, std::make_unique<ReplayInputDevice>(nullptr, LoadReplay(path)), false);
        for (int i = 0; i < 30; ++i) run.engine.RunFrame(1.0f / 30.0f);
        EXPECT_EQ(run.Dump() == recorded, seed == 4) << "seed " << seed;
    }
    // The right seed without any input must differ as well, which shows that the dump reflects the
    // input and not just the random steps.
    WalkRun idle(4, nullptr, false);
    for (int i = 0; i < 30; ++i) idle.engine.RunFrame(1.0f / 30.0f);
    EXPECT_NE(idle.Dump(), recorded);
}

TEST(InputReplay, LinesOnlyWhenTheInputChangesAndExactFloats) {
    const std::string path = TempPath("still.jsonl");
    {
        std::string error;
        auto recorder = InputRecorder::Open(path, InputRunInfo(), error);
        Input input;
        Engine engine;
        RecordingInputDevice device(nullptr, std::move(recorder));
        // Stands in for the engine's loop: the device is sampled by hand, with the frame number
        // and duration set just before, because the recorder takes both from the engine's time.
        auto frame = [&](Vec2 move) {
            engine.time().frameCount++;
            engine.time().unscaledDeltaTime = 1.0f / 30.0f;
            input.SetMoveAxis(move);
            device.Sample(input, engine);
        };
        // Frame 1 is written although nothing is pressed, frame 2 repeats it and is skipped. Frame
        // 3 brings a new move, frame 4 repeats it, and frame 5 changes it again.
        frame({});
        frame({});
        frame({0.1f, 1.0f / 3.0f});
        frame({0.1f, 1.0f / 3.0f});
        frame({-0.70710677f, 0});
        engine.time().frameCount++;
        device.Sample(input, engine);  // the same input...
        // A change of duration alone is enough for a line, otherwise the replay would run frame 7
        // at the wrong length.
        engine.time().frameCount++;
        engine.time().unscaledDeltaTime = 0.05f;
        device.Sample(input, engine);  // ...in a longer frame
    }
    const std::vector<json> lines = ReadJsonLines(path);
    ASSERT_EQ(lines.size(), 6u);  // header, frames 1, 3, 5 and 7, end
    EXPECT_EQ(lines[0]["format"], "squarefall-input");
    EXPECT_EQ(lines[1]["frame"], 1);
    EXPECT_EQ(lines[2]["frame"], 3);
    EXPECT_EQ(lines[3]["frame"], 5);
    EXPECT_FALSE(lines[3].contains("dt")) << "frames of 1/30 s say nothing about it";
    EXPECT_EQ(lines[4]["frame"], 7);
    // The file holds the float widened to a double, so the expected value is widened the same way;
    // a plain 0.05 would not be equal.
    EXPECT_EQ(lines[4]["dt"], static_cast<double>(0.05f));
    // The end line names frame 7, the last one sampled, even when the frames before it were
    // skipped as unchanged.
    EXPECT_EQ(lines[5], (json{{"end", 7}}));
    std::unique_ptr<InputReplay> replay = LoadReplay(path);
    ASSERT_TRUE(replay);
    // Counts the frame lines only, without the header and the end.
    EXPECT_EQ(replay->lineCount(), 4u);
    EXPECT_EQ(replay->StateAt(6).frameSeconds, 1.0f / 30.0f);
    EXPECT_EQ(replay->StateAt(7).frameSeconds, 0.05f);
    EXPECT_EQ(replay->StateAt(4).move.y, 1.0f / 3.0f) << "bit for bit";
    EXPECT_EQ(replay->StateAt(4).move.x, 0.1f);
    EXPECT_EQ(replay->StateAt(5).move.x, -0.70710677f);
    EXPECT_EQ(replay->StateAt(2).move.x, 0.0f);
    EXPECT_TRUE(replay->StateAt(0) == InputState())
        << "before the first line: nothing pressed, window focused";
}

// The mouse and a held fire control go into a recording and come back bit for bit; a frame without them
// writes neither, so recordings made before them read the same.
TEST(InputReplay, TheMouseAndHeldFireRoundTrip) {
    struct Case {
        const char* name;
        MouseState mouse;
        bool fireHeld;
    };
    // The variants are copied from one another, so each differs from the previous state in few
    // members. A third has no exact float and would reveal a loss of digits.
    MouseState pointing;
    pointing.inWindow = pointing.aiming = true;
    pointing.position = {1.0f / 3.0f, 719.5f};
    MouseState pressing = pointing;
    pressing.held = true;
    pressing.touchId = 4;
    MouseState left = pointing;
    // The pointer has left the window but keeps its position and aiming, so this state is not the
    // default one and must still be written.
    left.inWindow = false;
    const Case cases[] = {
        {"nothing", MouseState(), false},        {"fire held", MouseState(), true},
        {"pointing", pointing, false},           {"pressing while fire is held", pressing, true},
        {"gone out of the window", left, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input input;
        input.SetMouse(c.mouse);
        input.SetFireHeld(c.fireHeld);
        const InputState state = InputState::From(input);
        const nlohmann::ordered_json j = state.ToJson();
        // The member is left out exactly when the whole mouse state equals the default, not when
        // single parts of it do.
        EXPECT_EQ(j.contains("mouse"), !(c.mouse == MouseState()));
        EXPECT_EQ(j.contains("fireHeld"), c.fireHeld);
        InputState back;
        std::string error;
        // The JSON is turned into text and parsed again, so the numbers pass through the same form
        // as in a file.
        ASSERT_TRUE(InputState::FromJson(json::parse(j.dump()), back, error)) << error;
        EXPECT_TRUE(back == state);
        Input replayed;
        // Takes the last step as well, back into a fresh Input, since a state that compares equal
        // could still be applied incompletely.
        back.ApplyTo(replayed);
        EXPECT_TRUE(replayed.mouse() == c.mouse);
        EXPECT_EQ(replayed.fireHeld(), c.fireHeld);
    }
    // Equality decides whether a frame gets a line, so a member missing from the comparison would
    // silently drop changes from recordings.
    InputState a, b;
    b.mouse.position.x = 1;
    EXPECT_FALSE(a == b) << "a moved pointer is a change of input";
    b = a;
    b.fireHeld = true;
    EXPECT_FALSE(a == b);
}

TEST(InputReplay, RunInfoRoundTrips) {
    InputRunInfo info;
    info.build = "0.1.0";
    // Far above the 32-bit range, so a seed narrowed on its way through the JSON would come back
    // different.
    info.seed = 123456789012345ull;
    info.scene = "LVL5, que en realidad es el 4 xd";
    info.sceneFile = "my levels/lvl4.json";
    info.autopilot = "lose";
    // A negative number is included because settings are signed.
    info.settings = {{"Coins", -3}, {"Music", 1}};
    InputRunInfo back;
    std::string error;
    ASSERT_TRUE(InputRunInfo::FromJson(json::parse(info.ToJson().dump()), back, error)) << error;
    EXPECT_EQ(back.build, info.build);
    EXPECT_EQ(back.seed, info.seed);
    EXPECT_EQ(back.scene, info.scene);
    EXPECT_EQ(back.sceneFile, info.sceneFile);
    EXPECT_EQ(back.autopilot, info.autopilot);
    EXPECT_EQ(back.settings, info.settings);
}

TEST(InputReplay, ABrokenRecordingIsRefusedWithItsLineAndWhatWasExpected) {
    // A valid header and a valid frame 5, combined below with one wrong line each, so that the
    // line number in the message is known.
    const std::string header = R"({"format": "squarefall-input", "version": 1, "seed": 1})";
    const std::string frame = R"({"frame": 5, "touches": [], "move": [0, 0]})";
    struct Case {
        // The text is a whole recording; the error is only the beginning of the expected message,
        // so an entry may stop before wording that does not matter to it.
        std::string text, error;
    } cases[] = {
        {"",
         "rec.jsonl: line 1: expected the header {\"format\": \"squarefall-input\", ...} of an input "
         "recording"},
        {R"({"format": "squarefall-trace"})", "rec.jsonl: line 1: expected the header"},
        {R"({"format": "squarefall-input", "version": 2, "seed": 1})",
         "rec.jsonl: line 1: \"version\": expected 1"},
        {R"({"format": "squarefall-input", "version": 1, "seed": -1})",
         "rec.jsonl: line 1: \"seed\": expected a whole"},
        {R"({"format": "squarefall-input", "version": 1, "seed": 1, "autopilot": "maybe"})",
         "rec.jsonl: line 1: \"autopilot\": expected \"\", \"win\", \"novice\" or \"lose\""},
        {R"({"format": "squarefall-input", "version": 1, "seed": 1, "settings": {"Coins": 1.5}})",
         "rec.jsonl: line 1: \"settings\": \"Coins\": expected a 32-bit whole number"},
        {header + "\nnot json", "rec.jsonl: line 2: expected one JSON object on the line"},
        {header + "\n{\"touches\": []}", "rec.jsonl: line 2: expected {\"frame\": N, ...} or {\"end\": N}"},
        {header + "\n" + frame + "\n" + frame,
         "rec.jsonl: line 3: \"frame\": expected a frame number above 5, got 5"},
        {header + "\n{\"frame\": 1, \"touches\": [{\"id\": 1, \"x\": 0, \"y\": 0, \"phase\": 7}]}",
         "rec.jsonl: line 2: \"touches\": expected a list of {\"id\", \"x\", \"y\", \"phase\" 0..2}"},
        {header + "\n{\"frame\": 1, \"move\": [1]}", "rec.jsonl: line 2: \"move\": expected [x, y]"},
        {header + "\n{\"frame\": 1, \"fire\": 1}", "rec.jsonl: line 2: \"fire\": expected true or false"},
        {header + "\n{\"frame\": 1, \"jump\": true}", "rec.jsonl: line 2: unknown member \"jump\""},
        {header + "\n{\"frame\": 1, \"fireHeld\": 1}",
         "rec.jsonl: line 2: \"fireHeld\": expected true or false"},
        {header + "\n{\"frame\": 1, \"mouse\": {\"x\": 1}}", "rec.jsonl: line 2: \"mouse\": expected {"},
        {header + "\n{\"frame\": 1, \"mouse\": {\"inWindow\": true, \"x\": 1, \"y\": 2, \"held\": true, "
                  "\"aiming\": true, \"touch\": -5}}",
         "rec.jsonl: line 2: \"mouse\": expected {"},
        {header + "\n" + frame + "\n{\"end\": 4}",
         "rec.jsonl: line 3: \"end\": expected a frame at or after the last recorded one (5), got 4"},
        {header + "\n{\"end\": 4}\n" + frame, "rec.jsonl: line 3: expected nothing after the end line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        // The second argument is just the name used in messages; the text comes from memory and no
        // file is opened.
        EXPECT_EQ(InputReplay::Parse(c.text, "rec.jsonl", error), nullptr);
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    std::string error;
    // Nothing creates this file. TempPath gives the same folder for every call within one test, so
    // the second call names the same path.
    EXPECT_EQ(InputReplay::Load(TempPath("missing.jsonl"), error), nullptr);
    EXPECT_EQ(error.rfind(TempPath("missing.jsonl") + ": ", 0), 0u) << error;
}

TEST(InputReplay, ARecordingCutShortEndsAtItsLastFrame) {
    std::string error;
    // There is no end line, as when the recording run was killed. Such a file is accepted, with
    // the last frame line as its end.
    auto replay = InputReplay::Parse(R"({"format": "squarefall-input", "version": 1, "seed": 1}
{"frame": 1, "keys": ["w"]}
{"frame": 12, "keys": []})",
                                     "cut.jsonl", error);
    ASSERT_TRUE(replay) << error;
    EXPECT_FALSE(replay->complete());
    EXPECT_EQ(replay->endFrame(), 12);
    EXPECT_EQ(replay->StateAt(11).held, std::vector<std::string>{"w"});
    EXPECT_TRUE(replay->StateAt(12).held.empty());
}

// The game's diagnostics glue, driven as the app's main loop drives it: a run whose frames lasted
// different real times (as in a window) is recorded with them and replayed to the same dump, which is
// written at the last frame.
struct LoopRun {
    LoopRun(uint64_t seed, bool pilotDrives) : engine(seed) {
        OptionsStore::Install(engine, std::make_unique<SettingsStore>());  // as the game's run does
        engine.AddSystem(std::make_unique<InputSystem>(engine, nullptr), 0);
        // Ignores the requested scene name and builds the same two objects for each, Walker first
        // for the reason given in WalkRun. Returning true reports the scene as built.
        engine.SetSceneBuilder([pilotDrives](Scene& s, std::string&) {
            s.CreateObject("Walker")->AddComponent<Walker>();
            s.CreateObject("Pilot")->AddComponent<Pilot>()->drive = pilotDrives;
            return true;
        });
    }
    // Returns the frames run; `windowed` frames measure uneven real times, else 1/30 s each.
    int Play(const AppOptions& app, const DiagOptions& options, bool windowed) {
        // Both steps must return -1 for the loop to make sense, and Setup comes first because the
        // choice of the first scene depends on a replay it may have loaded.
        EXPECT_EQ(diag.Setup(engine, app, options), -1);
        EXPECT_EQ(diag.StartFirstScene(engine, diag.FirstScene(engine, app.scene, "Walk"), ""), -1);
        int frame = 0;
        // A negative frame count means no limit from the options; the bound of 1000 then keeps the
        // test finite.
        while (frame < 1000 && (app.frames < 0 || frame < app.frames)) {
            // In a windowed run the extra time cycles through 0, 5, 10 and 15 ms.
            const float measured = 1.0f / 30.0f + (windowed ? static_cast<float>(frame % 4) * 0.005f : 0.0f);
            // Frames are numbered from 1, hence the + 1. Diagnostics has the last word on the
            // duration: a replay puts the recorded time in place of the measured one.
            engine.RunFrame(diag.FrameSeconds(frame + 1, measured));
            ++frame;
            // Called after the counter has moved on, so it receives the number of the frame just
            // finished; false ends the run.
            if (!diag.AfterFrame(engine, frame) || engine.quitRequested()) break;
        }
        return frame;
    }
    Diagnostics diag;  // outlives the engine, as in the game
    Engine engine;
};

TEST(InputReplay, TheGamesDiagnosticsRepeatTheFrameTimesOfAWindowedRun) {
    const std::string rec = TempPath("loop.jsonl"), a = TempPath("a.json"), b = TempPath("b.json");
    AppOptions app;
    app.frames = 40;
    DiagOptions options;
    options.recordInput = rec;
    options.dumpState = a;
    {
        LoopRun run(6, true);
        EXPECT_EQ(run.Play(app, options, /*windowed=*/true), 40);
    }
    // Neither a frame count nor a scene is set here, so the length and the first scene have to
    // come from the recording.
    AppOptions replayApp;
    DiagOptions replayOptions;
    replayOptions.replay = rec;
    replayOptions.dumpState = b;
    int frames = 0;
    {
        LoopRun run(99, false);  // the recording's seed is taken
        // Measures an even 1/30 s each frame, so equal dumps are possible only if the recorded
        // uneven times are used.
        frames = run.Play(replayApp, replayOptions, /*windowed=*/false);
        EXPECT_TRUE(run.diag.replaying());
        EXPECT_EQ(run.engine.scene().name(), "Walk") << "the recorded first scene";
    }
    EXPECT_EQ(frames, 40);
    const std::string recorded = ReadAll(a);
    ASSERT_FALSE(recorded.empty());
    // Compared as a truth value, so a failure prints the short message and not two whole dumps.
    EXPECT_TRUE(recorded == ReadAll(b)) << "the replayed run's dump differs";
    const json dump = json::parse(recorded);
    EXPECT_EQ(dump["frame"], 40);
    // The extra time adds up to 30 ms per four frames, or 0.3 s over 40, giving about 1.63 s
    // against a bound of about 1.43 s.
    EXPECT_GT(dump["time"].get<double>(), 40.0 / 30 + 0.1) << "the frames lasted longer than 1/30 s";
}

// The game binary's own path: a recorded autopilot run of a real level, replayed without the autopilot
// driving, ends in the same state. Each run starts as a fresh process would.
int Game(std::vector<std::string> args) {
    // The program name takes the place of argv[0]. It is inserted before any pointer is taken,
    // since the insertion may move the strings.
    args.insert(args.begin(), "squarefall");
    std::vector<char*> argv;
    // The pointers refer to the strings in args, which therefore must stay unchanged until RunGame
    // returns.
    for (std::string& a : args) argv.push_back(a.data());
    LogCapture quiet;
    return RunGame(static_cast<int>(argv.size()), argv.data());
}

TEST(InputReplayGame, AnAutopilotRunOfLvl1ReplaysToAnIdenticalDump) {
    const std::string rec = TempPath("lvl1.jsonl"), a = TempPath("a.json"), b = TempPath("b.json"),
                      c = TempPath("c.json");
    // Each run gets its own data folder, so settings saved by one cannot influence the next.
    ASSERT_EQ(Game({"--headless", "--frames", "450", "--seed", "7", "--data-dir", TempPath("store1"),
                    "--scene", "LVL1", "--autoplay", "--record-input", rec, "--dump-state", a}),
              0);
    // Only the recording is given: scene, seed, autopilot mode and the length of 450 frames all
    // have to come from it.
    ASSERT_EQ(Game({"--headless", "--data-dir", TempPath("store2"), "--replay", rec, "--dump-state", b}), 0);
    const std::string recorded = ReadAll(a), replayed = ReadAll(b);
    ASSERT_FALSE(recorded.empty());
    EXPECT_TRUE(recorded == replayed) << "the replayed run's dump differs from the recorded one";
    const json dump = json::parse(recorded);
    EXPECT_EQ(dump["frame"], 450);
    EXPECT_EQ(dump["scene"], "LVL1");
    bool pilot = false;
    // The recorded run has this object too, so without it in the replay the object lists would
    // differ.
    for (const json& o : dump["objects"]) pilot = pilot || o["name"] == "Autopilot";
    EXPECT_TRUE(pilot) << "the replay keeps the autopilot's object, watching";
    std::unique_ptr<InputReplay> replay = LoadReplay(rec);
    ASSERT_TRUE(replay);
    EXPECT_GT(replay->lineCount(), 100u) << "the autopilot moved and aimed";
    EXPECT_EQ(replay->info().autopilot, "win");
    EXPECT_EQ(replay->info().scene, "LVL1");
    // The path lies in the test's folder, which is emptied only at the first TempPath call, so a
    // folder made by the replay would still be there.
    EXPECT_FALSE(std::filesystem::exists(TempPath("store2")))
        << "a replay writes nothing, not even the data folder";

    // The same recording under another seed ends elsewhere: the dump would show a broken replay.
    ASSERT_EQ(Game({"--headless", "--seed", "8", "--data-dir", TempPath("store3"), "--replay", rec,
                    "--dump-state", c}),
              0);
    EXPECT_NE(ReadAll(c), recorded);
}

}  // namespace
}  // namespace diagtest
