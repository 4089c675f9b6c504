#pragma once
// The game's random source: seedable, and replaceable by scripted integer draws in tests and
// automation ("the next draws return these values").
#include <cstdint>
#include <deque>
#include <random>

namespace platform {

class Random {
public:
    static void Seed(std::uint64_t seed);
    // Integer in [min, maxExclusive); returns min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Float in [min, max].
    static float Range(float min, float max);
    static float value() { return Range(0.0f, 1.0f); }
    // The next integer draws return these values, in order; then the seeded source goes on.
    static void Queue(const std::deque<int>& values);
    static void ClearQueue();
    static std::size_t queued();
};

}  // namespace platform
