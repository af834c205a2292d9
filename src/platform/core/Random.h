#pragma once
#include <cstdint>
#include <random>

/// The run's one seedable random generator. Every range includes both ends.
class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    /// Restarts the sequence from a seed.
    void Seed(uint64_t seed) { gen_.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32))); }
    /// A whole number from lo to hi, both included (lo > hi swaps them).
    int Range(int lo, int hi);
    /// A real number from lo to hi, both included.
    float Range(float lo, float hi);
    /// A real number from 0 to 1, both included.
    float Value01();

private:
    std::mt19937 gen_;
};
