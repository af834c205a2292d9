/*
 * Checks the profiler's JSON lines against small physics worlds whose contents are known in
 * advance. Fill populates a world, frames are run, and the resulting line or file is parsed and
 * compared with the counts that were asked for. The phase clocks have to be on before the frames
 * that are measured: the first test switches them on itself, the second relies on opening a
 * profile to do so.
 */
#include "platform/diag/FrameProfile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// A scene of `bodies` falling balls and `statics` body-less boxes, two of the balls overlapping.
void Fill(TestWorld& w, int bodies, int statics) {
    // The first two balls share x = 0 and so touch, while later ones stand at 6, 9 and so on, too
    // far apart for radius 0.5.
    for (int i = 0; i < bodies; ++i) {
        GameObject* o = w.Create("Ball", {static_cast<float>(i < 2 ? 0 : 3 * i), 0, 0});
        o->AddComponent<Rigidbody2D>();
        o->AddComponent<CircleCollider2D>()->radius = 0.5f;
    }
    // Boxes go to -5, -8 and further left, away from the balls, so they add no contacts to the
    // count.
    for (int i = 0; i < statics; ++i)
        w.Create("Box", {static_cast<float>(-5 - 3 * i), 0, 0})->AddComponent<BoxCollider2D>();
}

TEST(FrameProfile, ALineHoldsThePhaseTimesAndWhatTheSceneHeld) {
    struct Case {
        int bodies, statics;
    };
    for (const Case c : {Case{0, 0}, Case{3, 0}, Case{4, 2}}) {
        SCOPED_TRACE(std::to_string(c.bodies) + " bodies, " + std::to_string(c.statics) + " static boxes");
        TestWorld w(1, "Lab \"7\"");
        w.engine().AddSystem(std::make_unique<PhysicsSystem>());
        Fill(w, c.bodies, c.statics);
        w.engine().SetFrameTiming(true);
        w.Frames(2);
        const auto line = nlohmann::json::parse(FrameProfile::Line(w.engine(), 2));
        EXPECT_EQ(line["frame"], 2);
        EXPECT_EQ(line["scene"], "Lab \"7\"") << "the name is escaped";
        EXPECT_EQ(line["objects"], c.bodies + c.statics);
        EXPECT_EQ(line["fixtures"], c.bodies + c.statics);
        EXPECT_GE(line["bodies"].get<int>(), c.bodies) << "static holders of body-less colliders count too";
        // Compares two truths, so a world with fewer than two balls must report no contact at all.
        EXPECT_EQ(line["contacts"].get<int>() > 0, c.bodies >= 2) << "the first two balls overlap";
        double sum = 0;
        for (const char* phase : {"input", "physics", "updates", "routines", "cleanup", "draw"}) {
            ASSERT_TRUE(line["ms"].contains(phase)) << phase;
            EXPECT_GE(line["ms"][phase].get<double>(), 0) << phase;
            sum += line["ms"][phase].get<double>();
        }
        // The tolerance leaves room for rounding in the written numbers.
        EXPECT_NEAR(line["ms"]["total"].get<double>(), sum, 0.01);
    }
}

TEST(FrameProfile, WritesOneLinePerFrameAndTurnsThePhaseClocksOn) {
    const fs::path path = fs::temp_directory_path() / ("sf-profile-" + std::to_string(::getpid()) + ".jsonl");
    TestWorld w;
    w.engine().AddSystem(std::make_unique<PhysicsSystem>());
    Fill(w, 2, 1);
    std::string error;
    auto profile = FrameProfile::Open(w.engine(), path.string(), error);
    ASSERT_NE(profile, nullptr) << error;
    EXPECT_TRUE(w.engine().frameTiming());
    for (int frame = 1; frame <= 5; ++frame) {
        w.Frames(1);
        ASSERT_TRUE(profile->Record(w.engine(), frame, error)) << error;
    }
    // Lets go of the profile before its file is read back and removed.
    profile.reset();
    std::ifstream in(path);
    std::vector<int> frames;
    for (std::string line; std::getline(in, line);) frames.push_back(nlohmann::json::parse(line)["frame"]);
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5}));
    fs::remove(path);
}

TEST(FrameProfile, AFileThatCannotBeWrittenIsNamed) {
    TestWorld w;
    std::string error;
    const std::string path = "/nonexistent-folder/profile.jsonl";
    // Opening must fail as a whole: null result, the path in the message and the engine's timing
    // untouched.
    EXPECT_EQ(FrameProfile::Open(w.engine(), path, error), nullptr);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_FALSE(w.engine().frameTiming()) << "nothing is switched on for a profile that is not written";
}

}  // namespace
