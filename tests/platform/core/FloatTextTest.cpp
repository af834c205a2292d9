/*
 * Checks the conversion of floats to short decimal text. Two routes to the shortest text, one of
 * them through printf, run over the same sample values and are read back with strtof, which must
 * return the same float. Fixed cases then pin the exact spelling, including the exponent form, and
 * the variant with a chosen number of digits.
 */
#include "platform/core/FloatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/core/Random.h"

namespace {

std::vector<float> Samples() {
    std::vector<float> v = {0.0f,
                            -0.0f,
                            0.1f,
                            0.02f,
                            1.0f / 3.0f,
                            2.5f,
                            -7.25f,
                            100.0f,
                            123456.7f,
                            16777216,
                            1e-7f,
                            3e-38f,
                            1.4e-45f,
                            2.5e10f,
                            1e30f,
                            std::numeric_limits<float>::max(),
                            std::nextafter(1.0f, 2.0f)};
    // The fixed seed repeats the same values on every run. The random power of ten spreads them
    // over many magnitudes, up to 1e14.
    Random random(7);
    for (int i = 0; i < 2000; ++i)
        v.push_back(random.Range(-1e6f, 1e6f) * std::pow(10.0f, random.Range(-8, 8)));
    return v;
}

// The printf way (the web's) must read back exactly and be as short as std::to_chars's text.
TEST(FloatText, PrintfWayReadsBackAndIsAsShortAsToChars) {
    for (float f : Samples()) {
        const std::string byPrintf = ShortestFloatTextByPrintf(f);
        const std::string shortest = ShortestFloatText(f);
        EXPECT_EQ(std::strtof(byPrintf.c_str(), nullptr), f) << byPrintf;
        EXPECT_EQ(std::strtof(shortest.c_str(), nullptr), f) << shortest;
        EXPECT_LE(byPrintf.size(), shortest.size()) << byPrintf << " vs " << shortest;
    }
}

TEST(FloatText, KnownTexts) {
    struct Case {
        float value;
        const char* shortest;
    };
    for (const Case& c : {Case{0.1f, "0.1"}, Case{2.5f, "2.5"}, Case{-7.25f, "-7.25"}, Case{100.0f, "100"},
                          Case{2.5e10f, "2.5e+10"}, Case{1e-5f, "1e-05"}, Case{1.0f / 3.0f, "0.33333334"}}) {
        EXPECT_EQ(ShortestFloatText(c.value), c.shortest);
        EXPECT_EQ(ShortestFloatTextByPrintf(c.value), c.shortest);
    }
    // The second argument counts significant digits, not decimals: seven digits of 123456789 round
    // to 1.234568e+08, while 12.5 gets no padding zeros.
    EXPECT_EQ(FloatTextDigits(12.5f, 7), "12.5");
    EXPECT_EQ(FloatTextDigits(1.0f / 3.0f, 3), "0.333");
    EXPECT_EQ(FloatTextDigits(123456789.0f, 7), "1.234568e+08");
}

}  // namespace
