#include <gtest/gtest.h>

#include "level/EffectLifetime.h"
#include "support/EnemyTestKit.h"
#include "support/TestWorld.h"

namespace {

struct LifetimeCase {
    float seconds;
    int framesAlive;  // frames after which the effect is still there
};

class EffectLifetimeTimes : public ::testing::TestWithParam<LifetimeCase> {};

TEST_P(EffectLifetimeTimes, RemovesTheEffectAfterItsSeconds) {
    TestWorld w;
    w.CreateWith<EffectLifetime>("Sparkle")->seconds = GetParam().seconds;
    w.Frames(GetParam().framesAlive);
    EXPECT_EQ(CountLive(w.scene(), "Sparkle"), 1);
    w.Frames(2);
    EXPECT_EQ(CountLive(w.scene(), "Sparkle"), 0);
}

// Start runs in the first frame, so the removal comes seconds x 30 frames after it.
INSTANTIATE_TEST_SUITE_P(Values, EffectLifetimeTimes,
                         ::testing::Values(LifetimeCase{1, 30}, LifetimeCase{1.5f, 45}, LifetimeCase{0, 0},
                                           LifetimeCase{-2, 0}));

TEST(EffectLifetime, WaitsInGameTime) {
    TestWorld w;
    w.CreateWith<EffectLifetime>("Sparkle")->seconds = 0.5f;
    w.Frames(1);
    w.time().timeScale = 0;
    w.Seconds(3);
    EXPECT_EQ(CountLive(w.scene(), "Sparkle"), 1);
    w.time().timeScale = 1;
    w.Seconds(0.6f);
    EXPECT_EQ(CountLive(w.scene(), "Sparkle"), 0);
}

}  // namespace
