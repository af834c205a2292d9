/*
 * Checks how the animator plays the states of a controller and how their library reports bad data.
 * The fixture loads the animation states and a small sprite sheet, resolves the frame names
 * against the sprites and offers the library to the engine as a service. A test then starts a
 * state with Play, advances the world by whole frames of 1/30 s and reads the result from the game
 * object's transform or from its sprite renderer. The last test needs no world: it feeds broken
 * text to a library and looks at the problems listed.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/AnimationLibrary.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestWorld.h"

namespace {

// One state per kind of track, with round numbers so that expected values can be worked out by
// hand. A scale key may be a single number or an x, y pair. Spin has no tracks of its own: it
// names a sprite and a frame rate.
constexpr const char* kStates = R"({
  "states": {
    "Grow":  { "length": 1.0, "tracks": { "scale": [[0, 0], [1.0, [2, 3]]] } },
    "Blink": { "length": 0.4, "loop": true,
               "tracks": { "sprite": [[0, "a"], [0.2, "b"]], "color": [[0, [1, 1, 1, 1]], [0.4, "#ffffff00"]] } },
    "Move":  { "length": 2, "tracks": { "position": [[0, [0, 0]], [2, [4, 2]]], "rotation": [[0, 0], [2, 90]] } },
    "Spin":  { "frames": "coin", "fps": 10, "loop": true }
  }})";

// A world whose engine knows the animation states of one controller, "fx".
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed load stops the setup here and prints the library's problems, instead of letting
        // the tests fail later for unclear reasons.
        ASSERT_TRUE(anims_.LoadText("fx", kStates, "fx.json")) << anims_.problems().Join();
        ASSERT_TRUE(sprites_.LoadText(R"({"palettes": {"p": {"x": "#fff"}}, "sprites": {
            "coin": {"palette": "p", "frames": [["x"], ["x"], ["x"]]}}})",
                                      "s.json"));
        // Must follow both loads: Spin names only the sprite "coin", and its three frames are
        // known once the sprites are loaded.
        anims_.ResolveFrames(sprites_);
        w_.engine().SetService<AnimationLibrary>(&anims_);
        GameObject* o = w_.Create("Thing");
        sr_ = o->AddComponent<SpriteRenderer>();
        anim_ = o->AddComponent<Animator>();
        anim_->controller = "fx";
        // One frame with the controller already set, so that the components have started before a
        // test calls Play.
        w_.Frames(1);
    }
    TestWorld w_;
    AnimationLibrary anims_;
    SpriteLibrary sprites_;
    // Both components belong to the object "Thing" in the world; the fixture only points at them.
    SpriteRenderer* sr_ = nullptr;
    Animator* anim_ = nullptr;
};

TEST_F(AnimatorTest, ScaleTrackEndsExactlyAtItsLastKey) {
    anim_->Play("Grow");
    EXPECT_EQ(anim_->currentState(), "Grow");
    // No frame has run since Play, so Play itself must have applied the first key.
    EXPECT_FLOAT_EQ(anim_->gameObject()->localScale().x, 0);
    w_.Frames(15);  // half a second
    EXPECT_NEAR(anim_->gameObject()->localScale().x, 1.0f, 0.01f);
    EXPECT_NEAR(anim_->gameObject()->localScale().y, 1.5f, 0.02f);
    w_.Frames(40);  // well past the end: holds the last key exactly
    EXPECT_EQ(anim_->gameObject()->localScale().x, 2.0f);
    EXPECT_EQ(anim_->gameObject()->localScale().y, 3.0f);
    EXPECT_FLOAT_EQ(anim_->normalizedTime(), 1.0f);
}

// The start is a fraction of the state's length, not seconds. Move lasts 2 s and takes x from 0 to
// 4, so start 0.25 is 0.5 s; 30 frames at speed 0.5 add another 0.5 s, and at 1 s x is 2. Speed 0
// stays at the start, and start 1 holds the last key.
TEST_F(AnimatorTest, NormalisedStartAndSpeed) {
    struct Case {
        float start, speed;
        int frames;
        float expectX;
    } cases[] = {{0.5f, 1, 0, 2}, {0.5f, 1, 15, 3},     {0, 2, 15, 2},
                 {0, 0, 30, 0},   {0.25f, 0.5f, 30, 2}, {1, 1, 5, 4}};
    for (const Case& c : cases) {
        anim_->speed = c.speed;
        anim_->Play("Move", -1, c.start);
        w_.Frames(c.frames);
        EXPECT_NEAR(anim_->gameObject()->localPosition().x, c.expectX, 0.02f)
            << "start " << c.start << " speed " << c.speed << " frames " << c.frames;
        // Rotation runs over the same 2 s as position, so it is the same fraction of 90 degrees: x
        // = 3 goes with 67.5.
        EXPECT_NEAR(anim_->gameObject()->localRotation(), c.expectX / 4 * 90, 0.5f);
    }
}

TEST_F(AnimatorTest, LoopingSpriteAndColourTracks) {
    anim_->Play("Blink");
    EXPECT_EQ(sr_->sprite, "a");
    w_.Frames(7);  // 0.233 s
    EXPECT_EQ(sr_->sprite, "b");
    // Alpha falls from 1 to 0 over the 0.4 s loop, so about 0.417 is left here.
    EXPECT_NEAR(sr_->color.a, 1 - 0.233f / 0.4f, 0.02f);
    w_.Frames(6);  // 0.433 s: looped to 0.033
    EXPECT_EQ(sr_->sprite, "a");
    // Only the sampling wraps. The reported time keeps counting loops: 0.433 / 0.4 is about 1.08.
    EXPECT_GT(anim_->normalizedTime(), 1.0f);

    anim_->Play("Spin");
    w_.Frames(4);  // 0.133 s at 10 fps: the second frame
    EXPECT_EQ(sr_->sprite, "coin_1");
}

TEST_F(AnimatorTest, UnknownStateWarnsAndChangesNothing) {
    anim_->Play("Grow");
    // Captures from here on, so that the single warning expected below can come only from the
    // failed Play.
    LogCapture log;
    anim_->Play("NoSuchState");
    EXPECT_EQ(anim_->currentState(), "Grow");
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find("NoSuchState"), std::string::npos);
}

TEST_F(AnimatorTest, DefaultStatePlaysAtStart) {
    GameObject* o = w_.Create("Other");
    o->AddComponent<SpriteRenderer>();
    auto* a = o->AddComponent<Animator>();
    a->controller = "fx";
    a->defaultState = "Blink";
    // The default state is set before the new object's first frame, and that frame starts it
    // without a call to Play.
    w_.Frames(1);
    EXPECT_TRUE(a->IsInState("Blink"));
}

TEST_F(AnimatorTest, HugeSpeedsAndStartsKeepEveryTrackOnItsKeys) {
    // Speeds a script may set: the time saturates instead of running to infinity, and sampling never
    // leaves a track's keys (which read past them once the time was not a number).
    struct Case {
        const char* state;
        float start, speed;
    } cases[] = {{"Blink", 0, 3e38f},
                 {"Blink", 3e38f, 3e38f},
                 {"Move", 0, 3e38f},
                 {"Move", 3e38f, 1},
                 {"Blink", 0, -3e38f},
                 {"Spin", 0, 3e38f},
                 {"Grow", 0, std::numeric_limits<float>::infinity()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " " + std::to_string(c.speed));
        anim_->speed = c.speed;
        anim_->Play(c.state, -1, c.start);
        w_.Frames(60);
        // Finite and not negative, even for the case that plays backwards at a huge speed.
        const float t = anim_->normalizedTime();
        EXPECT_TRUE(std::isfinite(t)) << t;
        EXPECT_GE(t, 0.0f);
        const Vec3 p = anim_->gameObject()->localPosition();
        // These are the bounds of Move's position keys. They hold for the other states too, which
        // leave the position where it was.
        EXPECT_TRUE(p.x >= 0 && p.x <= 4 && p.y >= 0 && p.y <= 2) << p.x << ", " << p.y;
        EXPECT_TRUE(sr_->color.a >= 0 && sr_->color.a <= 1) << sr_->color.a;
    }
    anim_->speed = 1;
}

TEST(AnimationLibrary, ReportsBadStatesWithFileAndPath) {
    struct Case {
        const char* text;
        const char* path;
    } cases[] = {
        {R"({"states": {"A": {"length": -1}}})", "/states/A/length"},
        {R"({"states": {"A": {"tracks": {"scale": [[0, [1, 2, 3]]]}}}})", "/states/A/tracks/scale/0/1"},
        {R"({"states": {"A": {"tracks": {"rotation": [[1, 0], [0, 5]]}}}})", "/states/A/tracks/rotation/1"},
        {R"({"states": {"A": {"tracks": {"wobble": []}}}})", "/states/A/tracks/wobble"},
        {R"({"states": {"A": {"tracks": {"color": [[0, "red"]]}}}})", "/states/A/tracks/color/0/1"},
        // Colours are 0..1 here as in every other file: bytes are refused, not drawn over-bright.
        {R"({"states": {"A": {"tracks": {"color": [[0, [255, 0, 0]]]}}}})", "/states/A/tracks/color/0/1"},
        {R"({"states": 3})", "/states"},
        {R"({"states": )", "line 1, column"},
    };
    for (const Case& c : cases) {
        AnimationLibrary lib;
        EXPECT_FALSE(lib.LoadText("ctl", c.text, "ctl.json")) << c.text;
        ASSERT_FALSE(lib.problems().empty()) << c.text;
        const std::string first = lib.problems().list()[0].ToString();
        // A problem reads as the file name, then the path of the offending value inside the text.
        // Text that cannot be parsed has no such path and gives a line and column instead.
        EXPECT_EQ(first.rfind("ctl.json: ", 0), 0u) << first;
        EXPECT_NE(first.find(c.path), std::string::npos) << first;
        // A refused text must not leave a state behind under its controller.
        EXPECT_EQ(lib.Find("ctl", "A"), nullptr);
    }
    AnimationLibrary lib;
    lib.LoadText("ctl", R"({"states": {"S": {"frames": "nothing"}}})", "ctl.json");
    // A frame name can be checked only against sprites, so the unknown name is reported here, with
    // an empty sprite library, and not as a fault of the text.
    lib.ResolveFrames(SpriteLibrary{});
    ASSERT_FALSE(lib.problems().empty());
    EXPECT_EQ(lib.problems().list()[0].path, "/states/S/frames");
    EXPECT_NE(lib.problems().list()[0].message.find("nothing"), std::string::npos);
}

}  // namespace
