/*
 * Draws from seeded generators and checks bounds, coverage of whole-number ranges and
 * repeatability.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Random, WholeNumberRangesIncludeBothEndsAndNothingOutside) {
    struct Case {
        int lo, hi;
    };
    for (const Case c : {Case{1, 99}, Case{-50, 59}, Case{0, 2}, Case{5, 5}, Case{4, 6}}) {
        Random r(7);
        std::set<int> seen;
        // The widest case, -50..59, has 110 values, so each is drawn about 180 times on average;
        // the fixed seed makes the outcome the same on every run.
        for (int i = 0; i < 20000; ++i) {
            const int v = r.Range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            seen.insert(v);
        }
        EXPECT_TRUE(seen.count(c.lo)) << c.lo << ".." << c.hi;
        EXPECT_TRUE(seen.count(c.hi)) << c.lo << ".." << c.hi;
        if (c.hi - c.lo < 200) {
            EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1) << "every value in between shows up";
        }
    }
}

TEST(Random, RealRangesStayInsideAndTheSameSeedRepeats) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const float x = a.Range(-2.0f, 2.0f);
        EXPECT_GE(x, -2.0f);
        EXPECT_LE(x, 2.0f);
        // Exact equality works because a and b share a seed and are drawn in step; an extra draw
        // from either would break it.
        EXPECT_EQ(x, b.Range(-2.0f, 2.0f));
        differs = differs || x != c.Range(-2.0f, 2.0f);
    }
    EXPECT_TRUE(differs) << "another seed gives another sequence";
    EXPECT_EQ(a.Range(3, 3), 3);
    const int reversed = a.Range(6, 4);
    EXPECT_TRUE(reversed >= 4 && reversed <= 6) << "reversed ends are swapped";
}

}  // namespace
