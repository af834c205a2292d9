// A float becomes an int by its whole part, saturating: a boss health of 3e38 sent to an int parameter
// arrives as the largest int, never as undefined behaviour.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/core/Math.h"
#include "platform/core/Value.h"

namespace {

struct WholeCase {
    float in;
    int out;
};

TEST(WholePart, TruncatesTowardZeroAndSaturates) {
    const float inf = std::numeric_limits<float>::infinity();
    const WholeCase cases[] = {
        {0, 0},
        {2.9f, 2},
        {-2.9f, -2},
        {1200, 1200},
        {2147483520.0f, 2147483520},  // the largest float below 2^31
        {2147483648.0f, 2147483647},
        {3e38f, 2147483647},
        {inf, 2147483647},
        {-2147483648.0f, -2147483647 - 1},
        {-3e38f, -2147483647 - 1},
        {-inf, -2147483647 - 1},
        {std::nanf(""), 0},
        {1.17549435e-38f, 0},
    };
    for (const WholeCase& c : cases) {
        EXPECT_EQ(WholePart(c.in), c.out) << c.in;
        int converted = 12345;
        ASSERT_TRUE(ConvertValue<int>(Value(c.in), converted)) << c.in;
        EXPECT_EQ(converted, c.out) << "a float sent to an int parameter: " << c.in;
    }
}

}  // namespace
