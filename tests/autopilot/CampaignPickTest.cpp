// The level the autopilot starts from the level select: the campaign goes on in order, not from the top.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "autopilot/CampaignPick.h"
#include "platform/core/SettingsStore.h"
#include "progress/GameKeys.h"

namespace {

struct PickCase {
    const char* name;
    std::vector<int> won;    // levels whose "Kill<n>" is 1
    std::set<int> playable;  // levels whose button takes presses and whose scene exists
    int expected;
};

void PrintTo(const PickCase& c, std::ostream* os) {
    *os << c.name;
}

class CampaignPickTest : public ::testing::TestWithParam<PickCase> {};

TEST_P(CampaignPickTest, PicksTheFirstLevelNotYetWon) {
    const PickCase& c = GetParam();
    SettingsStore store;
    for (int n = 0; n <= GameKeys::kLevelCount; ++n) store.SetInt(GameKeys::Kill(n), 0);
    for (int n : c.won) store.SetInt(GameKeys::Kill(n), 1);
    const int picked = campaign::PickLevel(store, [&c](int n) { return c.playable.count(n) > 0; });
    EXPECT_EQ(picked, c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CampaignPickTest,
    ::testing::Values(
        PickCase{"fresh store", {}, {1}, 1}, PickCase{"level 1 won", {1}, {1, 2}, 2},
        // A level replayed and won again does not push the run past one never won.
        PickCase{"a gap is filled first", {1, 3}, {1, 2, 3, 4}, 2},
        PickCase{"a level this build lacks is skipped", {1, 2}, {1, 2, 4}, 4},
        PickCase{"all won: the highest again", {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}, 8},
        PickCase{"all playable won: the highest playable", {1, 2, 3}, {1, 2, 3}, 3},
        PickCase{"nothing playable", {}, {}, 0}),
    [](const ::testing::TestParamInfo<PickCase>& tp) { return "case" + std::to_string(tp.index); });

}  // namespace
