#include <gtest/gtest.h>

#include <cmath>

#include "player/PlayerRig.h"

namespace {

TEST(PlayerWalk, HalfAUnitPerFrameAtFullDeflectionTimesTheSpeedPlusThePush) {
    struct Case {
        Vec2 stick;
        float moveSpeed;
        Vec2 slowed;
        Vec2 perSecond;  // 30 frames
    };
    const Case cases[] = {
        {{1, 0}, 1, {0, 0}, {15, 0}}, {{0, -1}, 2, {0, 0}, {0, -30}}, {{0, 0}, 1, {0.4f, 0}, {6, 0}},
        {{1, 0}, 1, {-1, 0}, {0, 0}}, {{0, 0}, 1, {0, 0}, {0, 0}},    {{0.5f, 0.5f}, 1, {0, 0}, {7.5f, 7.5f}},
    };
    for (const Case& c : cases) {
        PlayerRig rig;
        rig.pc->moveSpeed = c.moveSpeed;
        rig.Start();
        rig.w.Frames(1);
        const Vec3 from = rig.player->position();
        rig.stickL->SetInput(c.stick);
        rig.pc->slowed = c.slowed;
        // A move asked for in a frame is carried out by the next frame's physics: 31 frames, 30 moves.
        rig.w.Frames(31);
        const Vec3 moved = rig.player->position() - from;
        EXPECT_NEAR(moved.x, c.perSecond.x, 0.05f) << c.stick.x << "," << c.stick.y << " x" << c.moveSpeed;
        EXPECT_NEAR(moved.y, c.perSecond.y, 0.05f) << c.stick.x << "," << c.stick.y << " x" << c.moveSpeed;
        EXPECT_EQ(rig.pc->movement(), c.stick + c.slowed);
    }
}

TEST(PlayerWalk, WallsStopIt) {
    PlayerRig rig;
    rig.AddWall("Wall", {3, 0}, {1, 10});
    rig.Start();
    rig.stickL->SetInput({1, 0});
    rig.w.Frames(60);
    EXPECT_LT(rig.player->position().x, 2.0f + 1e-3f);
    EXPECT_GT(rig.player->position().x, 1.9f);
}

TEST(PlayerWalk, StopsAtTheEndOfTheLevel) {
    PlayerRig rig;
    rig.Start();
    rig.stickL->SetInput({1, 0});
    rig.w.Frames(5);
    SendMessage(rig.player, "EndLevelAnimation");
    rig.w.Frames(2);
    const float x = rig.player->position().x;
    rig.w.Frames(20);
    EXPECT_FLOAT_EQ(rig.player->position().x, x);
}

// The target chosen after one frame, among enemies placed around the player at the origin. The camera is
// centred on `camera`: half a view is 17.78 x 10 units, and 10% beyond the edges still counts as on screen.
struct TargetCase {
    const char* name;
    Vec2 camera;
    std::vector<Vec2> enemies;                    // created in this order, named E0, E1, ...
    std::vector<std::pair<Vec2, bool>> blockers;  // (centre, on the "Enemy" layer), 1 x 3 boxes, not tagged
    const char* expected;                         // "" for none
};

TEST(PlayerTargeting, NearestEnemyTheRayAndTheScreenSee) {
    const TargetCase cases[] = {
        {"nearest wins", {0, 0}, {{8, 0}, {0, 4}, {-6, 0}}, {}, "E1"},
        {"tie keeps the first found", {0, 0}, {{5, 0}, {-5, 0}, {0, 5}}, {}, "E0"},
        {"tie, other order", {0, 0}, {{0, 5}, {5, 0}, {-5, 0}}, {}, "E0"},
        {"no enemy", {0, 0}, {}, {}, ""},
        // Camera at x 20: the screen spans x 2.2 .. 37.8; the 10% margin reaches down to x -1.33.
        {"near but off screen", {20, 0}, {{-3, 0}, {8, 0}}, {}, "E1"},
        {"just inside the margin", {20, 0}, {{-1.2f, 0}, {8, 0}}, {}, "E0"},
        {"all off screen", {60, 0}, {{3, 0}, {-3, 0}}, {}, ""},
        {"beyond the ray's 100 units", {100, 0}, {{101, 0}}, {}, ""},
        {"other layers do not hide", {0, 0}, {{6, 0}, {0, 9}}, {{{3, 0}, false}}, "E0"},
        {"an enemy-layer object in front hides", {0, 0}, {{6, 0}, {0, 9}}, {{{3, 0}, true}}, "E1"},
        // Seen through the enemy in front: the screen test is made on the front enemy's position.
        // Camera at x 30: on screen from x 8.67; E1 stands in front of E0 on the same ray.
        {"behind an off-screen enemy", {30, 0}, {{15, 0}, {7, 0}}, {}, ""},
        {"behind an on-screen enemy", {30, 0}, {{20, 0}, {12, 0}}, {}, "E1"},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerRig rig;
        rig.mainCamera->SetPosition(c.camera);
        std::vector<GameObject*> enemies;
        for (size_t i = 0; i < c.enemies.size(); ++i)
            enemies.push_back(rig.AddEnemy(std::string("E") + std::to_string(i), c.enemies[i]));
        for (const auto& [at, enemyLayer] : c.blockers) {
            GameObject* b = rig.w.Create("Blocker", at);
            b->layer = enemyLayer ? Physics2D::Layers(rig.w.scene()).NameToLayer("Enemy") : 0;
            b->AddComponent<BoxCollider2D>()->size = {1, 3};
        }
        rig.Start();
        rig.log->Clear();
        rig.w.Frames(1);
        GameObject* t = rig.pc->target.get();
        EXPECT_EQ(t ? t->name : std::string(), c.expected);
        for (GameObject* e : enemies) {
            EXPECT_EQ(rig.log->Count(e->name, "Targeted") > 0, e->name == c.expected) << e->name;
        }
    }
}

TEST(PlayerTargeting, TargetedArrivesEveryFrameAndTheWeaponTurnsAtRest) {
    PlayerRig rig;
    rig.AddEnemy("E0", {0, 6});
    rig.Start();
    rig.log->Clear();
    rig.services.input().SetTouches({{0, PlayerRig::kOutsideAimStick, 1}});
    rig.w.Frames(5);
    EXPECT_EQ(rig.log->Count("E0", "Targeted"), 10) << "once by the player, once by the weapon's AutoAim";
    EXPECT_NEAR(rig.weapon()->rb->rotation(), 90, 1e-3f);
    rig.services.input().SetTouches({});
    rig.weapon()->Rotate(0);
    rig.w.Frames(2);
    EXPECT_NEAR(rig.weapon()->rb->rotation(), 0, 1e-3f) << "no touch: the weapon does not turn to the target";
}

TEST(PlayerTargeting, ATapOnTheAimingStickFiresAtTheTarget) {
    PlayerRig rig;
    rig.AddEnemy("E0", {-5, 0});
    rig.Start();
    rig.services.input().SetTouches({{0, PlayerRig::kInsideAimStick, 0}});
    rig.w.Frames(1);
    ASSERT_EQ(rig.CountLive("Bullet(Clone)"), 1);
    EXPECT_NEAR(std::fabs(rig.w.scene().Find("Bullet(Clone)")->rotation()), 180, 1e-3f);
}

TEST(PlayerKnockBack, FiftyFrameStepsAddUpToAboutFourteenUnits) {
    struct Case {
        float angle;
        Vec2 direction;
    };
    const Case cases[] = {{0, {1, 0}}, {90, {0, 1}}, {180, {-1, 0}}, {-45, {0.70710678f, -0.70710678f}}};
    for (const Case& c : cases) {
        PlayerRig rig;
        rig.Start();
        const Vec3 start = rig.player->position();
        SendMessage(rig.player, "GetMeleeRecoil", c.angle);
        const Vec3 first = rig.player->position();
        EXPECT_NEAR((first - start).xy().Length(), 1, 1e-4f) << "the first step runs at once";
        rig.w.Frames(1);
        EXPECT_NEAR((rig.player->position() - start).xy().Length(), 2, 1e-3f)
            << "the second step is 1 unit too";
        rig.w.Frames(60);
        const Vec2 moved = (rig.player->position() - start).xy();
        EXPECT_NEAR(moved.Length(), 14, 0.5f) << c.angle;
        EXPECT_NEAR(moved.x / moved.Length(), c.direction.x, 1e-3f);
        EXPECT_NEAR(moved.y / moved.Length(), c.direction.y, 1e-3f);
        EXPECT_FALSE(rig.pc->IsRoutineRunning("MeleeRecoilCR"));
    }
}

TEST(PlayerKnockBack, LastsFiftyFramesAndSlowsDown) {
    PlayerRig rig;
    rig.Start();
    SendMessage(rig.player, "GetMeleeRecoil", 0.0f);
    std::vector<float> steps;
    float last = rig.player->position().x;
    for (int i = 0; i < 55; ++i) {
        rig.w.Frames(1);
        steps.push_back(rig.player->position().x - last);
        last = rig.player->position().x;
    }
    // steps[0] is the second step: the first ran inside the message.
    EXPECT_NEAR(steps[0], 1, 1e-4f);
    for (size_t i = 1; i < 49; ++i) EXPECT_LT(steps[i], steps[i - 1]) << "step " << i;
    EXPECT_GT(steps[48], 0) << "the 50th step still moves";
    EXPECT_FLOAT_EQ(steps[49], 0) << "then it is over";
}

// A blow next to a wall stops at the wall: the knock-back never carries the player through it, whatever
// side the wall is on, and it still runs its full length where the way is clear.
TEST(PlayerKnockBack, StopsAtAWallInTheWay) {
    struct Case {
        float angle;
        Vec2 wallOffset, wallSize;
    };
    const Case cases[] = {
        {0, {4, 0}, {2, 20}}, {180, {-3, 0}, {2, 20}}, {90, {0, 5}, {20, 2}}, {-90, {0, -2.5f}, {20, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("angle " + std::to_string(c.angle));
        PlayerRig rig;
        const Vec2 start = rig.player->position().xy();
        rig.AddWall("Wall", start + c.wallOffset, c.wallSize);
        rig.Start();
        SendMessage(rig.player, "GetMeleeRecoil", c.angle);
        rig.w.Frames(60);
        const Vec2 at = rig.player->position().xy();
        // The player's centre stays on its own side of the wall's near face.
        const Vec2 dir{std::cos(c.angle * 0.0174533f), std::sin(c.angle * 0.0174533f)};
        const float face = (c.wallOffset.x * dir.x + c.wallOffset.y * dir.y) -
                           (std::fabs(dir.x) * c.wallSize.x + std::fabs(dir.y) * c.wallSize.y) / 2;
        const float travelled = (at - start).x * dir.x + (at - start).y * dir.y;
        EXPECT_GT(travelled, face - 1.5f) << "it was pushed up to the wall";
        EXPECT_LT(travelled, face) << "and not into or through it";
    }
}

TEST(PlayerKnockBack, IgnoredWhileBlinkingOrVanished) {
    for (bool vanish : {false, true}) {
        PlayerRig rig;
        rig.Start();
        if (vanish) {
            SendMessage(rig.player, "SetVanish", true);
        } else {
            SendMessage(rig.player, "GetDamage");
        }
        const Vec3 start = rig.player->position();
        SendMessage(rig.player, "GetMeleeRecoil", 0.0f);
        rig.w.Frames(10);
        EXPECT_EQ(rig.player->position(), start) << (vanish ? "vanished" : "blinking");
    }
}

TEST(PlayerKnockBack, DeathEndsIt) {
    PlayerRig rig({0, 0, 3, 0});
    rig.Start();
    rig.pc->health = 1;
    SendMessage(rig.player, "GetMeleeRecoil", 0.0f);
    rig.w.Frames(3);
    SendMessage(rig.player, "GetDamage");  // the blow's own hit, fatal here
    rig.w.Frames(1);
    const Vec3 at = rig.player->position();
    rig.w.Frames(30);
    EXPECT_EQ(rig.player->position(), at) << "the dead body (and the camera on it) stays put";
}

TEST(PlayerTargeting, WithoutACameraEverySeenEnemyCounts) {
    PlayerRig rig;
    rig.mainCamera->GetComponent<Camera>()->SetEnabled(false);
    rig.AddEnemy("E0", {90, 0});
    rig.Start();
    rig.w.Frames(1);
    ASSERT_TRUE(rig.pc->target);
    EXPECT_EQ(rig.pc->target->name, "E0");
}

TEST(PlayerKnockBack, TheStickStillSteersDuringIt) {
    PlayerRig rig;
    rig.Start();
    rig.stickL->SetInput({0, 1});
    SendMessage(rig.player, "GetMeleeRecoil", 0.0f);
    rig.w.Frames(30);
    EXPECT_GT(rig.player->position().y, 10) << "walking goes on";
    EXPECT_GT(rig.player->position().x, 10);
}

}  // namespace
