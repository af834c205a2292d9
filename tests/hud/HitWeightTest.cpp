// Hits land with weight on the shipped LVL1: a kill bursts with a flash, a ring and sparks and shakes the
// camera; each point of health the player loses reddens the screen, its death flashes it long and bright
// (faint when flashes are off); a boss bar keeps the chip a hit took lit before it drains.
#include <gtest/gtest.h>

#include "hud/BarTrail.h"
#include "hud/ScreenFlash.h"
#include "platform/render/FollowCamera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIRect.h"
#include "player/PlayerController.h"
#include "progress/GameOptions.h"
#include "support/SceneHarness.h"
#include "support/TestWorld.h"

namespace {

class HitWeight : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.Load("LVL1"));
        h.Frames(2);
        pc = h.Get<PlayerController>("Player");
        flash = h.Get<Image>("ScreenFlash");
        ASSERT_NE(pc, nullptr);
        ASSERT_NE(flash, nullptr);
    }
    SceneHarness h;
    PlayerController* pc = nullptr;
    Image* flash = nullptr;
};

TEST_F(HitWeight, AHitReddensTheScreenBrieflyAndTheDeathFlashesItLongAndBright) {
    EXPECT_EQ(flash->color.a, 0) << "nothing over the arena in calm play";
    pc->health -= 1;
    h.Frames(1);
    const Color hit = flash->color;
    EXPECT_GT(hit.a, 0.3f);
    EXPECT_GT(hit.r, 2 * hit.g) << "a hit is red";
    h.Frames(15);  // half a second: longer than a hit's fade
    EXPECT_EQ(flash->color.a, 0);

    pc->health = 0;
    h.Frames(1);
    EXPECT_GT(flash->color.a, 0.7f);
    EXPECT_GT(flash->color.g, 0.8f) << "the death is bright";
    h.Frames(15);
    EXPECT_GT(flash->color.a, 0.2f) << "and lasts longer than a hit";
}

TEST_F(HitWeight, WithFlashesOffTheTintStaysFaint) {
    OptionsStore::Of(h.engine()).Set(GameOptions::kFlashes, 0);
    pc->health -= 1;
    h.Frames(1);
    EXPECT_GT(flash->color.a, 0.05f) << "the hit still shows";
    EXPECT_LT(flash->color.a, 0.15f);
    pc->health = 0;
    h.Frames(1);
    EXPECT_LT(flash->color.a, 0.3f);
}

TEST_F(HitWeight, AKillBurstsWithAFlashARingAndSparksAndShakesTheCamera) {
    GameObject* tpl = h.engine().templates().Find("ChaserSquare");
    ASSERT_NE(tpl, nullptr);
    GameObject* enemy = h.scene().Instantiate(*tpl, {40, 140, 0}, 0);
    h.Frames(1);
    SendMessage(enemy, "Die", 0);
    h.Frames(1);
    GameObject* burst = nullptr;
    for (const auto& o : h.scene().objects()) {
        if (o->name == "Explosion(Clone)") burst = o.get();
    }
    ASSERT_NE(burst, nullptr) << "the kill's explosion";
    int parts = 0;
    for (const char* part : {"Flash", "Shockwave", "Sparks"}) {
        for (GameObject* c : burst->children()) {
            if (c->name == part && c->GetComponent<ParticleSystem>()) ++parts;
        }
    }
    EXPECT_EQ(parts, 3);
    EXPECT_FLOAT_EQ(h.Get<FollowCamera>("CM vcam1")->amplitudeGain, 5) << "the kill's shake (15 frames, 5)";
}

// The chip: a bar from the slider's value to where it was, held, then drained to the value.
TEST(BarTrailTest, HoldsTheChipAHitTookThenDrainsItAndHealingShowsAtOnce) {
    TestWorld w;
    GameObject* bar = w.Create("Bar");
    auto* slider = bar->AddComponent<Slider>();
    slider->maxValue = 100;
    slider->value = 100;
    GameObject* chip = w.Create("Trail", {}, bar);
    auto* rect = chip->AddComponent<UIRect>();
    auto* trail = chip->AddComponent<BarTrail>();
    trail->slider = slider;
    trail->holdSeconds = 0.3f;
    trail->drainPerSecond = 1;
    w.Frames(1);
    EXPECT_FLOAT_EQ(trail->trail(), 1);
    EXPECT_FLOAT_EQ(rect->anchorMin.x, rect->anchorMax.x) << "no chip on a full bar";

    slider->value = 60;
    w.Frames(6);  // 0.2 s: held
    EXPECT_FLOAT_EQ(rect->anchorMin.x, 0.6f);
    EXPECT_FLOAT_EQ(rect->anchorMax.x, 1);
    slider->value = 50;  // another hit holds it again
    w.Frames(6);
    EXPECT_FLOAT_EQ(rect->anchorMin.x, 0.5f);
    EXPECT_FLOAT_EQ(rect->anchorMax.x, 1);
    w.Frames(30);  // the hold runs out and the chip drains at a whole bar per second
    EXPECT_FLOAT_EQ(trail->trail(), 0.5f);
    EXPECT_FLOAT_EQ(rect->anchorMax.x, 0.5f);

    slider->value = 90;  // healing
    w.Frames(1);
    EXPECT_FLOAT_EQ(trail->trail(), 0.9f);
}

}  // namespace
