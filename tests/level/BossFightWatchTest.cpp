// Which boss bar's fight is on: the HUD and the camera ask every frame.
#include "level/BossFightWatch.h"

#include <gtest/gtest.h>

#include "support/BossFightKit.h"

namespace {

// Fixes the place and the 40 for both tests, leaving the boss's name and whether the bar is shown
// to vary.
BossFightParts MakeFight(TestWorld& w, const std::string& bossName, bool shown) {
    return MakeBossFight(w, bossName, {}, 40, shown);
}

TEST(BossFightWatch, FollowsTheBarWhoseFightIsOn) {
    TestWorld w;
    // One watch serves the whole test because it remembers the fight it follows between calls.
    BossFightWatch watch;
    const BossFightParts first = MakeFight(w, "BossA", false);
    const BossFightParts second = MakeFight(w, "BossB", false);
    w.Frames(2);
    EXPECT_EQ(watch.Current(w.scene()), nullptr) << "both bars hidden";
    second.bar->gameObject()->SetActive(true);
    w.Frames(1);  // the shown bar starts and finds its boss
    EXPECT_EQ(watch.Current(w.scene()), second.bar) << "a hidden bar shown later is found";
    first.bar->gameObject()->SetActive(true);
    w.Frames(1);
    EXPECT_EQ(watch.Current(w.scene()), second.bar) << "the fight it follows stays while it is on";
    // No frame runs before the next call, so Current has to check the boss's health again each
    // time it is asked.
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
    const BossFightParts late = MakeFight(w, "Boss", true);
    w.Frames(2);
    BossHealthBar* found = nullptr;
    // No frames run between the calls, so the wait for a fresh look-up is measured in calls; at
    // one call a frame, 30 of them are a second of play.
    for (int ask = 0; ask < 30 && !found; ++ask) found = watch.Current(w.scene());
    EXPECT_EQ(found, late.bar);
}

}  // namespace
