/*
 * Checks how a damage number climbs, fades and disappears, and that a pause freezes it. A shared
 * builder makes a template with known timings; the tests clone it directly or let an enemy's
 * critical hit do so, then step the world's clock and read position, colour and the count of live
 * clones.
 */
#include <gtest/gtest.h>

#include "enemies/Enemy.h"
#include "enemies/FloatingNumber.h"
#include "platform/render/WorldText.h"
#include "support/EnemyTestKit.h"
#include "support/TestWorld.h"

namespace {

// The damage number template as the game ships it: a world text that rises, fades and goes.
GameObject* NumberTemplate(Engine& engine) {
    GameObject* t = MakeTemplate(engine, "Number");
    t->AddComponent<WorldText>()->color = Color(1, 1, 1, 1);
    auto* f = t->AddComponent<FloatingNumber>();
    f->riseSpeed = 1.5f;
    f->lifetime = 0.8f;
    f->fadeTime = 0.4f;
    return t;
}

TEST(FloatingNumber, RisesFadesAtTheEndAndRemovesItself) {
    TestWorld w;
    // With a lifetime of 0.8 s and a fade of 0.4 s, alpha holds at 1 until 0.4 s. At 0.6 s it is
    // 0.2 / 0.4 = 0.5, at 0.77 s about 0.03 / 0.4 = 0.08, and by 0.87 s the clone is gone.
    GameObject* copy = w.scene().Instantiate(*NumberTemplate(w.engine()), {2, 3, 0}, 0);
    auto* text = copy->GetComponent<WorldText>();
    w.Seconds(0.3f);
    EXPECT_NEAR(copy->position().y, 3 + 1.5f * 0.3f, 0.06f);
    EXPECT_EQ(copy->position().x, 2);
    EXPECT_EQ(text->color.a, 1);  // fading starts 0.4 s before the end
    w.Seconds(0.3f);
    EXPECT_NEAR(text->color.a, 0.5f, 0.1f);
    w.Seconds(0.17f);
    EXPECT_LT(text->color.a, 0.15f);
    EXPECT_EQ(CountLive(w.scene(), "Number(Clone)"), 1);
    w.Seconds(0.1f);
    EXPECT_EQ(CountLive(w.scene(), "Number(Clone)"), 0);
}

TEST(FloatingNumber, CriticalRedStaysRedWhileFading) {
    TestWorld w;
    GameObject* tpl = NumberTemplate(w.engine());
    auto* enemy = w.CreateWith<Enemy>("Square");
    enemy->health = 100;
    enemy->floatingText = tpl;
    w.Frames(1);
    enemy->GetCritic(40);
    auto numbers = FindLive(w.scene(), "Number(Clone)");
    ASSERT_EQ(numbers.size(), 1u);
    auto* text = numbers[0]->GetComponent<WorldText>();
    EXPECT_EQ(text->text, "40!");
    w.Seconds(0.6f);
    EXPECT_EQ(text->color.r, 1);
    EXPECT_EQ(text->color.g, 0);
    EXPECT_EQ(text->color.b, 0);
    EXPECT_LT(text->color.a, 0.75f);
}

TEST(FloatingNumber, StandsStillWhilePaused) {
    TestWorld w;
    GameObject* copy = w.scene().Instantiate(*NumberTemplate(w.engine()), {0, 0, 0}, 0);
    w.Frames(1);
    w.time().timeScale = 0;
    const Vec3 at = copy->position();
    // Two seconds is well over the 0.8 s lifetime, so a number that aged on unscaled time would be
    // gone here.
    w.Seconds(2);
    EXPECT_EQ(copy->position(), at);
    EXPECT_EQ(CountLive(w.scene(), "Number(Clone)"), 1);
    w.time().timeScale = 1;
    w.Seconds(1);
    EXPECT_EQ(CountLive(w.scene(), "Number(Clone)"), 0);
}

}  // namespace
