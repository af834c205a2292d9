// The way out of a crowd: the widest gap between the enemies closing in, none when nothing hems the
// player in, and none in a boss fight.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "autopilot/CrowdEscape.h"
#include "enemies/Enemy.h"
#include "support/TestWorld.h"

namespace {

// The tests place objects tagged "Enemy" around a player taken to stand at the origin and check
// the direction that comes back. The result has length 1 when there is a way out and 0 when there
// is no pull. No frames run, so enemies stay where they are put.
class CrowdEscape : public ::testing::Test {
protected:
    GameObject* EnemyAt(Vec2 p) {
        GameObject* o = w.Create("Square", {p.x, p.y, 0});
        o->tag = "Enemy";
        return o;
    }
    Vec2 WayOut() { return crowdescape::WayOut(w.scene(), {0, 0}); }
    TestWorld w;
};

TEST_F(CrowdEscape, BetweenTwoEnemiesTheWayOutIsAcrossTheirLine) {
    EnemyAt({-2, 0});
    EnemyAt({2, 0});
    const Vec2 out = WayOut();
    EXPECT_NEAR(out.Length(), 1.0f, 1e-4f);
    // The gaps above and below are equally wide, so either sign of y is accepted.
    EXPECT_GT(std::abs(out.y), 0.9f) << out.x << ", " << out.y;
}

TEST_F(CrowdEscape, ThreeSidesClosedLeaveTheFourth) {
    EnemyAt({-2, 0});
    EnemyAt({2, 0});
    EnemyAt({0, 2});
    // Splits the upper right quarter, leaving gaps of 45, 45, 90 and, below, 180 degrees.
    EnemyAt({1.5f, 1.5f});
    const Vec2 out = WayOut();
    EXPECT_LT(out.y, -0.9f) << out.x << ", " << out.y;
}

TEST_F(CrowdEscape, NoCrowdNoPull) {
    EXPECT_EQ(WayOut().Length(), 0.0f) << "nobody about";
    EnemyAt({1, 0});
    EXPECT_EQ(WayOut().Length(), 0.0f) << "one enemy is for the ordinary push away";
    EnemyAt({-9, 0});
    EXPECT_EQ(WayOut().Length(), 0.0f) << "the second is too far to hem the player in";
}

TEST_F(CrowdEscape, ABossFightIsLeftToTheBossTactics) {
    EnemyAt({-2, 0});
    EnemyAt({2, 0});
    // Proves the pull existed before the boss is added.
    ASSERT_GT(WayOut().Length(), 0.0f);
    GameObject* boss = EnemyAt({20, 20});
    boss->AddComponent<Enemy>()->isBoss = true;
    EXPECT_EQ(WayOut().Length(), 0.0f);
}

}  // namespace
