// Hits the player takes and a boss's fall ask the controllers to rumble, unless rumble is off.
#include "player/PadRumble.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "player/PlayerRig.h"
#include "progress/GameOptions.h"
#include "support/TestWorld.h"

namespace {

TEST(PadRumble, AsksTheControllersUnlessTheOptionIsOff) {
    // With the option at 0 the request must not reach the input at all, so both strength and
    // seconds stay 0.
    const struct {
        int option;
        float strength, seconds;
        float expected;
    } cases[] = {{1, 0.6f, 0.25f, 0.6f}, {0, 0.6f, 0.25f, 0}, {1, 1.0f, 0.8f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        TestWorld world;
        Input input;
        world.engine().SetService<Input>(&input);
        OptionsStore::Of(world.engine()).Set(GameOptions::kRumble, c.option);
        PadRumble(world.engine(), c.strength, c.seconds);
        EXPECT_FLOAT_EQ(input.rumbleStrength(), c.expected);
        EXPECT_FLOAT_EQ(input.rumbleSeconds(), c.expected > 0 ? c.seconds : 0);
        // The engine holds a plain pointer to the local Input, which is destroyed before world, so
        // it is withdrawn first.
        world.engine().SetService<Input>(nullptr);
    }
}

TEST(PadRumble, TheStrongerAskOfAFrameWinsAndATakeClearsIt) {
    Input input;
    input.RequestRumble(0.6f, 0.25f);
    input.RequestRumble(1.0f, 0.8f);
    // The weaker request lasts longest, yet the result is 1.0 for 0.8 s: the duration comes from
    // the strongest request and is not combined separately.
    input.RequestRumble(0.3f, 2.0f);
    float strength = 0, seconds = 0;
    input.TakeRumble(strength, seconds);
    EXPECT_FLOAT_EQ(strength, 1.0f);
    EXPECT_FLOAT_EQ(seconds, 0.8f);
    EXPECT_FLOAT_EQ(input.rumbleStrength(), 0);
}

}  // namespace

namespace {

TEST(PadRumble, AnAcceptedHitRumblesAndADroppedOneDoesNot) {
    PlayerRig rig({0, 0, 3, 0}, false);
    rig.Start();
    Input input;
    rig.w.engine().SetService<Input>(&input);
    SendMessage(rig.player, "GetDamage");
    EXPECT_FLOAT_EQ(input.rumbleStrength(), 0.6f);
    float strength = 0, seconds = 0;
    // Taking the first rumble resets the strength to 0, so a value seen after the second message
    // could only come from that message.
    input.TakeRumble(strength, seconds);
    SendMessage(rig.player, "GetDamage");  // inside the blink: dropped
    EXPECT_FLOAT_EQ(input.rumbleStrength(), 0);
    // Withdrawn while the local Input still exists, since the rig outlives it.
    rig.w.engine().SetService<Input>(nullptr);
}

}  // namespace
