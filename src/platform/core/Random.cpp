#include "platform/core/Random.h"

#include <utility>

int Random::Range(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // Multiply-shift maps a 32-bit draw onto the span without the modulo's bias towards small values.
    const uint64_t draw = static_cast<uint64_t>(gen_()) * span;
    return static_cast<int>(lo + static_cast<int64_t>(draw >> 32));
}

float Random::Value01() {
    return static_cast<float>(static_cast<double>(gen_()) / 4294967295.0);
}

float Random::Range(float lo, float hi) {
    return lo + (hi - lo) * Value01();
}
