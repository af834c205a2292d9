/*
 * Kills one Enemy set up as different bosses and checks what its death does over time. The fixture
 * fills a scene with recorders that count messages by name, empty templates to copy, and the boss
 * itself. A test sets the boss flags, runs one frame, strikes the killing blow and then steps the
 * clock to moments just before and after an expected event. Results are read as counts of live
 * copies, recorded messages and whether a Ref to the boss still holds.
 */
#include <gtest/gtest.h>

#include "bosses/Register.h"
#include "enemies/Enemy.h"
#include "level/PortalManager.h"
#include "platform/core/SettingsStore.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/ui/Image.h"
#include "support/EnemyTestKit.h"
#include "support/TestWorld.h"

namespace {

// A boss level with the named objects the death sequences talk to, and one boss.
class BossDeathLevel : public ::testing::Test {
protected:
    explicit BossDeathLevel(const std::string& sceneName = "LVL1") : w(1, sceneName) {}

    void SetUp() override {
        Engine& e = w.engine();
        RegisterBossComponents(e.registry());
        audio = MakeRecorder(w.scene(), "AudioManager");
        camera = MakeRecorder(w.scene(), "Main Camera");
        mini = MakeRecorder(w.scene(), "BOSS3mini(Clone)");
        GameObject* portal = w.Create("PortalContainer");
        portalManager = portal->AddComponent<PortalManager>();
        // Disabled, yet the death still writes its killCounter, which the last-boss test reads.
        portalManager->SetEnabled(false);
        fill = w.Create("Fill")->AddComponent<Image>();
        // Starts opaque red, so the later comparison with an all-zero colour proves a real change.
        fill->color = Color{1, 0, 0, 1};
        hat = w.Create("BossHat")->AddComponent<SpriteRenderer>();
        w.Create("ExplosionSpawner");
        // Copies take the template's name plus "(Clone)", and the tests count that longer name, so
        // the templates never enter the counts.
        coinTpl = MakeTemplate(e, "Coin");
        bigTpl = MakeTemplate(e, "Big");
        smallTpl = MakeTemplate(e, "Small");
        maxTpl = MakeTemplate(e, "Boss3Max");
        textTpl = MakeTemplate(e, "Text");
        textTpl->AddComponent<WorldText>();
        GameObject* o = w.Create("Boss", {10, 10, 0});
        o->tag = "Enemy";
        bossSprite = o->AddComponent<SpriteRenderer>();
        box = o->AddComponent<BoxCollider2D>();
        boss = o->AddComponent<Enemy>();
        boss->health = 10;
        boss->coinPrefab = coinTpl;
        boss->BossBig = bigTpl;
        boss->BossSmall = smallTpl;
        boss->floatingText = textTpl;
    }
    int Live(const char* name) { return CountLive(w.scene(), name); }

    // The raw pointers below are not cleared when their objects are destroyed. A test that runs
    // past the boss's end therefore keeps a Ref and must not touch boss, box or bossSprite
    // afterwards.
    TestWorld w;
    EnemyRecorder* audio = nullptr;
    EnemyRecorder* camera = nullptr;
    EnemyRecorder* mini = nullptr;
    PortalManager* portalManager = nullptr;
    Image* fill = nullptr;
    SpriteRenderer* hat = nullptr;
    SpriteRenderer* bossSprite = nullptr;
    BoxCollider2D* box = nullptr;
    GameObject* coinTpl = nullptr;
    GameObject* bigTpl = nullptr;
    GameObject* smallTpl = nullptr;
    GameObject* maxTpl = nullptr;
    GameObject* textTpl = nullptr;
    Enemy* boss = nullptr;
};

TEST_F(BossDeathLevel, BossDeathShowersCoinsFadesAndEndsInTheBigDrop) {
    boss->isBoss = true;
    Ref<GameObject> alive = boss->gameObject();
    w.Frames(1);
    boss->GetDamage(20);
    EXPECT_FALSE(box->enabled()) << "no more hits from the first step";
    EXPECT_EQ(fill->color, (Color{0, 0, 0, 0})) << "the health bar empties";
    // No frame runs between the blow and these three checks, so all of them must hold as soon as
    // GetDamage returns.
    EXPECT_EQ(Live("ExplosionSpawner"), 0);
    // Coins dropped by each moment of the shower (times from the death, seconds).
    struct Moment {
        float at;
        int coins;
    };
    // Counts are running totals: the steps add 1, 1, 2, 2, 3, 3, 4, 4 and 4 coins, 24 in all. The
    // first eight moments lie 0.7 s apart.
    const Moment moments[] = {{0.35f, 1},  {1.05f, 2},  {1.75f, 4},  {2.45f, 6}, {3.15f, 9},
                              {3.85f, 12}, {4.55f, 16}, {5.25f, 20}, {6.3f, 24}};
    float now = 0;
    for (const Moment& m : moments) {
        // Seconds moves the clock on by a span, so the absolute time is turned into a difference:
        // from 0.35 to 1.05 it advances 0.7 s.
        w.Seconds(m.at - now);
        now = m.at;
        EXPECT_EQ(Live("Coin(Clone)"), m.coins) << "at " << m.at << " s";
        EXPECT_TRUE(alive);
    }
    EXPECT_LT(bossSprite->color.a, 0.5f) << "faded by the shake";
    EXPECT_GE(Live("Small(Clone)"), 15);
    EXPECT_EQ(audio->Count("BossRIP"), 0);
    w.Seconds(0.5f);
    EXPECT_FALSE(alive);
    // 24 coins from the shower plus 100 make 124, read 6.8 s after the death.
    EXPECT_EQ(Live("Coin(Clone)"), 124) << "a level never won pays 100 at the end";
    EXPECT_EQ(Live("Big(Clone)"), 1);
    EXPECT_EQ(audio->Count("Die1"), 1);
    EXPECT_EQ(audio->Count("BossRIP"), 1);
    // Compared with the live count because the number of small explosions is bounded only from
    // below; there must be one sound for each.
    EXPECT_EQ(audio->Count("asteroidd"), Live("Small(Clone)"));
}

TEST_F(BossDeathLevel, ALevelWonBeforePaysOneCoinAtTheEnd) {
    boss->isBoss = true;
    w.engine().settings().SetInt("Kill1", 1);
    w.Frames(1);
    boss->Die(5);
    // Past the end of the sequence, which the test above places between 6.3 s and 6.8 s. The total
    // is then 24 + 1 = 25.
    w.Seconds(7);
    EXPECT_EQ(Live("Coin(Clone)"), 25);
}

TEST_F(BossDeathLevel, TheKillCounterIsFilledAtOnceByTheLastBoss) {
    boss->isBoss = true;
    boss->YANOQUIEROPROGRAMAR = true;
    w.Frames(1);
    boss->Die(5);
    // Past any goal: the death's own count and then the fill.
    EXPECT_EQ(portalManager->killCounter, 1000001);
}

TEST_F(BossDeathLevel, TheEnragedThirdBossDiesAtFivePointSixWithoutReplacingItself) {
    boss->isBoss3 = true;
    boss->isTheBoss3Max = true;
    // Assigned although no copy is expected: with a template at hand, a wrong replacement would
    // show up in the last count.
    boss->BOSS3MAX = maxTpl;
    Ref<GameObject> alive = boss->gameObject();
    w.Frames(1);
    boss->Die(5);
    w.Seconds(5.4f);
    EXPECT_TRUE(alive);
    EXPECT_EQ(Live("Coin(Clone)"), 11);
    // 5.4 + 0.4 = 5.8 s, so the two checks of alive enclose the end at 5.6 s.
    w.Seconds(0.4f);
    EXPECT_FALSE(alive);
    // The closing drop varies, so the total is held to a range, 91 to 110 coins.
    EXPECT_GE(Live("Coin(Clone)"), 11 + 80);
    EXPECT_LE(Live("Coin(Clone)"), 11 + 99);
    EXPECT_EQ(audio->Count("BossRIP"), 0);
    EXPECT_EQ(mini->Count("StopBoss3"), 0) << "the enraged form leaves the companion alone";
    EXPECT_EQ(Live("Boss3Max(Clone)"), 0);
}

TEST_F(BossDeathLevel, TheThirdBossGrowsRagesAndIsReplacedByItsEnragedForm) {
    boss->isBoss3 = true;
    boss->BOSS3MAX = maxTpl;
    Ref<GameObject> alive = boss->gameObject();
    w.Frames(1);
    boss->Die(5);
    w.Seconds(7.0f);
    EXPECT_FLOAT_EQ(bossSprite->color.a, 1) << "visible again after the shake stops";
    w.Seconds(7.4f);
    EXPECT_TRUE(alive);
    // 1.44 is 1.2 times 1.2, in line with the two texts and the two UpgradeShape messages.
    EXPECT_NEAR(boss->gameObject()->localScale().x, 1.44f, 1e-4);
    EXPECT_EQ(Live("Text(Clone)"), 2);
    w.Seconds(0.4f);
    EXPECT_FALSE(alive);
    EXPECT_EQ(Live("Boss3Max(Clone)"), 1);
    // The same 11 shower coins as the enraged form, but without a closing drop.
    EXPECT_EQ(Live("Coin(Clone)"), 11);
    EXPECT_EQ(audio->Count("BossRIP"), 0);
    EXPECT_EQ(mini->Count("StopBoss3"), 1);
    EXPECT_EQ(mini->Count("UpgradeShape"), 2);
}

TEST_F(BossDeathLevel, TheSmallShieldIsOffTwoToFourSecondsThenOnForTwelve) {
    GameObject* shield = w.Create("EnemyParry");
    auto* circle = shield->AddComponent<CircleCollider2D>();
    auto* sprite = shield->AddComponent<SpriteRenderer>();
    boss->parrySmall = shield;
    boss->isBoss3 = true;
    w.Frames(1);
    EXPECT_FALSE(circle->enabled());
    EXPECT_FALSE(sprite->enabled());
    w.Seconds(1.9f);
    EXPECT_FALSE(circle->enabled());
    w.Seconds(2.2f);
    EXPECT_TRUE(circle->enabled());
    EXPECT_TRUE(sprite->enabled());
    EXPECT_EQ(audio->Count("parryShieldd"), 1);
    // Now about 11.6 s in. A shield that came on at the earliest, 2 s, would last until 14 s, so
    // it must still be on whatever delay was drawn.
    w.Seconds(7.5f);
    EXPECT_TRUE(circle->enabled()) << "on for 12 s";
    boss->Die(5);
    // Checked right after Die with no frame between, so the shield is marked for destruction but
    // its pointer can still be read.
    EXPECT_TRUE(shield->destroyPending()) << "the shield goes with the death";
    EXPECT_FALSE(boss->IsRoutineRunning("SmallParry"));
}

}  // namespace
