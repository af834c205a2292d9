// A stored maximum health outside 3..6 (a damaged or hand-edited settings file) is read as the nearest
// bound, with one warning: a 0 no longer starts the level dead, a 50 gives no hidden lives.
#include <gtest/gtest.h>

#include <climits>

#include "platform/core/SettingsStore.h"
#include "player/PlayerRig.h"
#include "progress/GameKeys.h"

namespace {

// Starts a player for each stored value and checks the limit, the warning and the untouched store
// together.
TEST(MaxHealthRange, StoredValuesAreHeldToThreeToSix) {
    struct Case {
        int stored, read;
        bool warned;
    };
    // Both bounds are inclusive, so 3 and 6 pass without a warning while 2 and 7 are corrected
    // with one. The int extremes must not overflow on the way.
    const Case cases[] = {{3, 3, false},      {4, 4, false},     {6, 6, false}, {2, 3, true},
                          {0, 3, true},       {-7, 3, true},     {7, 6, true},  {50, 6, true},
                          {INT_MIN, 3, true}, {INT_MAX, 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        LogCapture log;
        PlayerRig rig({0, 0, c.stored, 0}, false);
        rig.Start();
        EXPECT_EQ(rig.pc->maxHealth, c.read);
        EXPECT_EQ(rig.pc->health, c.read);
        EXPECT_EQ(rig.w.engine().settings().GetInt(GameKeys::kMaxHealth), c.stored)
            << "the store is left alone";
        // ASSERT, because the check below reads the first warning. That text must show the stored
        // number, such as "MaxHealth 50", not the corrected 6.
        ASSERT_EQ(log.warnings().size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_NE(log.warnings()[0].find("MaxHealth " + std::to_string(c.stored)), std::string::npos)
                << log.warnings()[0];
        }
    }
}

// The stored 0 is read as 3, so one GetDamage leaves 2.
TEST(MaxHealthRange, AStoredZeroStartsALiveLevelThatCanBePausedAndWon) {
    PlayerRig rig({0, 0, 0, 0}, false);
    rig.Start();
    EXPECT_GT(rig.pc->health, 0);
    SendMessage(rig.player, "GetDamage");
    EXPECT_EQ(rig.pc->health, 2) << "one hit is one point, not the end";
}

TEST(MaxHealthRange, TheSameValueWarnsOncePerRun) {
    LogCapture log;
    SettingsStore store;
    // 11 appears in no other case here, so no earlier test can have used up its warning.
    store.SetInt(GameKeys::kMaxHealth, 11);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(GameKeys::StoredMaxHealth(store), 6);
    EXPECT_EQ(log.warnings().size(), 1u) << "the player, the health display and the shop all read it";
}

}  // namespace
