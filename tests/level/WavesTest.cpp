/*
 * Checks how kills and elapsed time drive a level: enemy waves, the boss, the boss wall and the
 * portal. The counter takes each kill as AddKillCounter and passes its running total on as
 * SomeBodyDie, the message the director acts on. The two halves are tested apart: the director is
 * sent hand-picked totals, and the counter reports to a MessageProbe. Delays are counted in frames
 * of 1/30 s, so both the last frame before a change and the frame of the change are checked.
 */
#include <gtest/gtest.h>

#include "level/MasterSpawnerController.h"
#include "level/PortalManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "support/MessageProbe.h"
#include "support/TestWorld.h"

namespace {

struct WaveFixture {
    TestWorld w;
    GameObject* waves[5];
    GameObject* boss = w.Create("BossSpawner");
    MasterSpawnerController* director = w.CreateWith<MasterSpawnerController>("Director");

    WaveFixture() {
        Ref<GameObject>* slots[] = {&director->wave1, &director->wave2, &director->wave3, &director->wave4,
                                    &director->wave5};
        for (int i = 0; i < 5; ++i) {
            waves[i] = w.Create("wave" + std::to_string(i + 1));
            waves[i]->SetActive(false);
            *slots[i] = waves[i];
        }
        boss->SetActive(false);
        director->bossSpawner = boss;
        director->flag1 = 5;
        director->flag2 = 10;
        director->flag3 = 15;
        director->flag4 = 20;
        director->flag5 = 12;
        director->timer1 = 1;
        // Keeps waves 3 to 5 out of the timetable test, which runs 91 frames, about 3 s, and
        // shortens only timer2.
        director->timer2 = director->timer3 = director->timer4 = director->timer5 = 100;
    }
    // Digits for waves 1 to 5, then the boss: 01100B means waves 2 and 3 and the boss are on.
    std::string On() const {
        std::string s;
        for (GameObject* g : waves) s += g->activeSelf() ? '1' : '0';
        return s + (boss->activeSelf() ? 'B' : '-');
    }
};

TEST(WaveDirector, KillThresholdsSwitchWavesOnAndTheBossOnlyAtItsExactCount) {
    // Totals may jump over a wave's threshold: 11 turns on wave 3 (flag2 is 10), and 20 turns on
    // waves 4 and 5 together (15 and 20).
    const std::pair<int, std::string> steps[] = {
        {4, "00000-"}, {5, "01000-"}, {11, "01100-"}, {12, "01100B"}, {13, "01100B"}, {20, "01111B"},
    };
    WaveFixture f;
    for (const auto& [kills, expected] : steps) {
        SendMessage(f.director->gameObject(), "SomeBodyDie", kills);
        EXPECT_EQ(f.On(), expected) << "after kill count " << kills;
    }
    WaveFixture g;
    SendMessage(g.director->gameObject(), "SomeBodyDie", 13);
    EXPECT_EQ(g.On(), "01100-") << "past the boss count, the boss does not come";
}

TEST(WaveDirector, TimetableCountsEachWaveFromThePreviousOne) {
    WaveFixture f;
    f.director->timer2 = 2;
    f.w.Frames(30);  // the routine starts with the director on the first frame
    EXPECT_EQ(f.On(), "00000-");
    f.w.Frames(1);
    EXPECT_EQ(f.On(), "10000-") << "wave 1 after timer1 seconds";
    // 59 + 1 frames are timer2's 2 s, counted from wave 1 at frame 31; counted from the start,
    // wave 2 would already be on.
    f.w.Frames(59);
    EXPECT_EQ(f.On(), "10000-");
    f.w.Frames(1);
    EXPECT_EQ(f.On(), "11000-");
}

struct CounterFixture {
    TestWorld w;
    GameObject* portal = w.Create("Succionador");
    GameObject* wall = w.Create("pared de jefe");
    MessageProbe* director = w.CreateWith<MessageProbe>("Director");
    PortalManager* counter = w.CreateWith<PortalManager>("PortalContainer");
    SpriteRenderer* wallSprite = wall->AddComponent<SpriteRenderer>();
    BoxCollider2D* wallBox = wall->AddComponent<BoxCollider2D>();

    CounterFixture() {
        portal->SetActive(false);
        counter->portal = portal;
        counter->masterSpawner = director->gameObject();
        counter->killCounterMax = 20;
        counter->timer = 3;
    }
    void Kill(int n = 1) {
        for (int i = 0; i < n; ++i) SendMessage(counter->gameObject(), "AddKillCounter");
    }
};

TEST(KillCounter, SeventhKillOpensTheBossWallOnly) {
    CounterFixture f;
    f.Kill(6);
    EXPECT_TRUE(f.wallSprite->enabled());
    f.Kill();
    EXPECT_FALSE(f.wallSprite->enabled());
    EXPECT_FALSE(f.wallBox->enabled());
    // Switched back on by hand, so that opening the wall again at eight kills would show.
    f.wallSprite->SetEnabled(true);
    f.Kill();
    EXPECT_TRUE(f.wallSprite->enabled()) << "the eighth kill does not touch it";
    EXPECT_TRUE(f.director->Got("SomeBodyDie 8")) << "every kill is forwarded with the count";
}

TEST(KillCounter, PortalOpensTimerSecondsAfterTheTargetAndLaterKillsDoNotHurry) {
    CounterFixture f;
    f.Kill(20);
    f.w.Frames(45);
    // These kills pass the target of 20 during the wait, which must still last 45 + 44 + 1 = 90
    // frames.
    f.Kill(3);
    f.w.Frames(44);
    EXPECT_FALSE(f.portal->activeSelf());
    f.w.Frames(1);
    EXPECT_TRUE(f.portal->activeSelf()) << "3 s after the 20th kill";
}

TEST(KillCounter, ActivarseConTimerAndWithoutDirector) {
    CounterFixture f;
    f.counter->masterSpawner = nullptr;
    f.Kill();
    EXPECT_EQ(f.counter->killCounter, 1);
    // 2 s is 60 frames; the fixture's own timer of 3 would need 90, so the delay comes from the
    // message.
    SendMessage(f.counter->gameObject(), "ActivarseConTimer", 2.7f);  // a real arrives as its whole part
    f.w.Frames(59);
    EXPECT_FALSE(f.portal->activeSelf());
    f.w.Frames(1);
    EXPECT_TRUE(f.portal->activeSelf());
}

}  // namespace
