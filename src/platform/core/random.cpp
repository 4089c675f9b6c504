/*
 * One process-wide engine and one queue of scripted integers stand behind the static calls. The
 * engine starts from a fixed seed, so runs that never call Seed repeat the same draws.
 */
#include "platform/core/random.hpp"

namespace platform {
namespace {
struct RandomState {
    std::mt19937_64 engine{20261223};
    std::deque<int> scripted;
};
RandomState& rs() {
    static RandomState s;
    return s;
}
}  // namespace

void Random::Seed(std::uint64_t seed) { rs().engine.seed(seed); }

int Random::Range(int min, int maxExclusive) {
    auto& s = rs();
    // A scripted value is returned unclamped, and the engine does not advance.
    if (!s.scripted.empty()) {
        int v = s.scripted.front();
        s.scripted.pop_front();
        return v;
    }
    if (maxExclusive <= min) return min;
    // Both bounds are inclusive here: Range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(s.engine);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    std::uniform_real_distribution<float> d(min, max);
    return d(rs().engine);
}

void Random::Queue(const std::deque<int>& values) {
    for (int v : values) rs().scripted.push_back(v);
}
void Random::ClearQueue() { rs().scripted.clear(); }
std::size_t Random::queued() { return rs().scripted.size(); }

}  // namespace platform
