// A spent arrow's shaft stays a moment where it struck, then fades, so arrows do not pile up; one still
// flying stays shown.
#include "player/ArrowShaft.h"

#include <gtest/gtest.h>

#include "player/PlayerRig.h"

namespace {

struct ShaftRig {
    PlayerRig rig;
    SpriteRenderer* shaft = nullptr;
    bulletController* shot = nullptr;

    // The shaft joins the bullet template before Start, and a copy is then spawned by hand at x 2,
    // short of the wall at x 5. shaft points at the copy's child, not at the template's.
    explicit ShaftRig(bool wall) {
        GameObject* child = rig.w.engine().templates().CreateChild(rig.bulletTemplate, "Shaft");
        child->AddComponent<SpriteRenderer>()->sprite = "arrow";
        child->AddComponent<ArrowShaft>();
        if (wall) rig.AddWall("Wall", {5, 0}, {1, 10});
        rig.Start();
        GameObject* copy = rig.w.scene().Instantiate(*rig.bulletTemplate, Vec2{2, 0}, 0);
        shot = copy->GetComponent<bulletController>();
        // Keeps the last child's renderer, so Shaft must stay the last child.
        for (GameObject* c : copy->children()) shaft = c->GetComponent<SpriteRenderer>();
        rig.w.scene().StartPending();
    }
    ArrowShaft* settings() { return shaft->GetComponent<ArrowShaft>(); }
};

TEST(ArrowShaft, AStruckArrowFadesOutAfterAMoment) {
    ShaftRig r(true);
    ASSERT_NE(r.shaft, nullptr);
    // The limit of 40 frames turns an arrow that never strikes into a failed assertion, not an
    // endless loop.
    for (int i = 0; i < 40 && !r.shot->hitted(); ++i) r.rig.w.Frames(1);
    ASSERT_TRUE(r.shot->hitted());
    EXPECT_TRUE(r.shaft->enabled()) << "it stays in what it struck";
    EXPECT_EQ(r.shaft->color.a, 1);
    // Stops 0.1 s before the fade begins; the next step adds that 0.1 s and half the fade, and the
    // last one runs past its end.
    r.rig.w.Seconds(r.settings()->stuckSeconds - 0.1f);
    EXPECT_TRUE(r.shaft->enabled());
    EXPECT_EQ(r.shaft->color.a, 1);
    r.rig.w.Seconds(0.1f + r.settings()->fadeSeconds / 2);
    EXPECT_GT(r.shaft->color.a, 0);
    EXPECT_LT(r.shaft->color.a, 1) << "fading";
    r.rig.w.Seconds(r.settings()->fadeSeconds);
    EXPECT_FALSE(r.shaft->enabled()) << "gone long before the spent projectile is removed";
}

TEST(ArrowShaft, AnArrowInFlightStaysShown) {
    ShaftRig r(false);
    r.rig.w.Seconds(3);
    EXPECT_FALSE(r.shot->hitted());
    EXPECT_TRUE(r.shaft->enabled());
    EXPECT_EQ(r.shaft->color.a, 1);
}

TEST(ArrowShaft, WhilePausedItHolds) {
    ShaftRig r(true);
    for (int i = 0; i < 40 && !r.shot->hitted(); ++i) r.rig.w.Frames(1);
    ASSERT_TRUE(r.shot->hitted());
    r.rig.w.time().timeScale = 0;
    // With timeScale at 0 these frames add no game time, so neither the wait nor the fade may
    // advance.
    r.rig.w.Frames(90);
    EXPECT_TRUE(r.shaft->enabled());
    EXPECT_EQ(r.shaft->color.a, 1);
}

}  // namespace
