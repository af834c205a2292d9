/*
 * Checks a store of 32-bit integers under string keys: reads of unknown keys, which keys count as
 * distinct, when the store needs flushing and how additions clamp.
 */
#include "platform/core/SettingsStore.h"

#include <limits>

#include <gtest/gtest.h>

namespace {

TEST(SettingsStoreTest, KeyNeverWrittenReadsZero) {
    SettingsStore store;
    EXPECT_EQ(store.GetInt("MaxHealth"), 0);
    // Reading does not create the key; HasKey is what tells an unwritten key from a stored 0.
    EXPECT_FALSE(store.HasKey("MaxHealth"));
    EXPECT_TRUE(store.values().empty());
    EXPECT_FALSE(store.dirty());
}

TEST(SettingsStoreTest, StoresFullRangeUnderCaseSensitiveKeys) {
    SettingsStore store;
    store.SetInt("Music", 1);
    store.SetInt("music", -7);
    store.SetInt("weapon-1", std::numeric_limits<int32_t>::min());
    store.SetInt("hat12", std::numeric_limits<int32_t>::max());
    store.SetInt("Music", 0);  // a write replaces the value

    EXPECT_EQ(store.GetInt("Music"), 0);
    EXPECT_TRUE(store.HasKey("Music"));
    EXPECT_EQ(store.GetInt("music"), -7);
    // Never written in this spelling, so it reads 0 just like Music, which does hold a 0.
    EXPECT_EQ(store.GetInt("MUSIC"), 0);
    EXPECT_EQ(store.GetInt("weapon-1"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store.GetInt("hat12"), std::numeric_limits<int32_t>::max());
    const SettingsStore::Values expected = {{"Music", 0},
                                            {"hat12", std::numeric_limits<int32_t>::max()},
                                            {"music", -7},
                                            {"weapon-1", std::numeric_limits<int32_t>::min()}};
    EXPECT_EQ(store.values(), expected);  // sorted by byte order: upper case first
}

TEST(SettingsStoreTest, OnlyRealChangesMakeItDirty) {
    SettingsStore store;
    store.SetInt("Sound", 1);
    EXPECT_TRUE(store.dirty());
    // Flush reports success and clears the flag; the checks after it depend on starting from a
    // cleared one.
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.dirty());

    store.SetInt("Sound", 1);
    EXPECT_FALSE(store.dirty()) << "writing the value it already has";

    store.SetInt("Kill3", 0);
    EXPECT_TRUE(store.dirty()) << "a new key, even with the default value 0, must reach the file";
    EXPECT_TRUE(store.Flush());

    store.SetInt("Sound", 0);
    EXPECT_TRUE(store.dirty());
    store.SetInt("Sound", 1);
    EXPECT_TRUE(store.dirty()) << "changed and changed back since the last flush still counts";
}

struct AddCase {
    int32_t start;
    // Wider than the stored value, so a delta may lie far outside the 32-bit range.
    int64_t delta;
    int32_t expected;
};

TEST(SettingsStoreTest, AddStopsAtTheLimitsInsteadOfWrapping) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    const AddCase cases[] = {
        {0, 1, 1},
        {41, -42, -1},
        {kMax, 1, kMax},
        {kMax - 1, 1, kMax},
        {kMin, -1, kMin},
        {5, std::numeric_limits<int64_t>::max(), kMax},
        {-5, std::numeric_limits<int64_t>::min(), kMin},
        {kMax, std::numeric_limits<int64_t>::min(), kMin},
    };
    for (const AddCase& c : cases) {
        SettingsStore store;
        store.SetInt("ContadorBeta", c.start);
        // The clamp cannot rest on a plain 64-bit sum: 5 plus the largest int64_t already
        // overflows. In the last case the largest int32_t plus the smallest int64_t does fit, but
        // lies far below the 32-bit range, so the result is kMin.
        store.AddInt("ContadorBeta", c.delta);
        EXPECT_EQ(store.GetInt("ContadorBeta"), c.expected) << c.start << " + " << c.delta;
    }
}

}  // namespace
