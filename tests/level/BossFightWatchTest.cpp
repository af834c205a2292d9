// Which boss bar's fight is on: the HUD and the camera ask every frame.
#include "level/BossFightWatch.h"

#include <gtest/gtest.h>

#include "enemies/Enemy.h"
#include "level/BossHealthBar.h"
#include "platform/ui/Slider.h"
#include "support/TestWorld.h"

namespace {

struct Fight {
    Enemy* boss = nullptr;
    BossHealthBar* bar = nullptr;
};

Fight MakeFight(TestWorld& w, const std::string& bossName, bool shown) {
    Fight f;
    f.boss = w.Create(bossName)->AddComponent<Enemy>();
    f.boss->health = 40;
    GameObject* barObj = w.Create("BossHealthBar");
    barObj->SetActive(shown);
    f.bar = barObj->AddComponent<BossHealthBar>();
    f.bar->slider = barObj->AddComponent<Slider>();
    f.bar->BossName = bossName;
    return f;
}

TEST(BossFightWatch, FollowsTheBarWhoseFightIsOn) {
    TestWorld w;
    BossFightWatch watch;
    const Fight first = MakeFight(w, "BossA", false);
    const Fight second = MakeFight(w, "BossB", false);
    w.Frames(2);
    EXPECT_EQ(watch.Current(w.scene()), nullptr) << "both bars hidden";
    second.bar->gameObject()->SetActive(true);
    w.Frames(1);  // the shown bar starts and finds its boss
    EXPECT_EQ(watch.Current(w.scene()), second.bar) << "a hidden bar shown later is found";
    first.bar->gameObject()->SetActive(true);
    w.Frames(1);
    EXPECT_EQ(watch.Current(w.scene()), second.bar) << "the fight it follows stays while it is on";
    second.boss->health = 0;
    EXPECT_EQ(watch.Current(w.scene()), first.bar) << "then the next one on";
    w.scene().Destroy(first.boss->gameObject());
    w.Frames(1);
    EXPECT_EQ(watch.Current(w.scene()), nullptr) << "a destroyed boss ends its fight";
}

TEST(BossFightWatch, ABarMadeAfterAnEmptyLookUpIsFoundSoon) {
    TestWorld w;
    BossFightWatch watch;
    EXPECT_EQ(watch.Current(w.scene()), nullptr);
    const Fight late = MakeFight(w, "Boss", true);
    w.Frames(2);
    BossHealthBar* found = nullptr;
    for (int ask = 0; ask < 30 && !found; ++ask) found = watch.Current(w.scene());
    EXPECT_EQ(found, late.bar);
}

}  // namespace
