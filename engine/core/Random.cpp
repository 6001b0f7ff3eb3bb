#include "engine/core/Random.h"

namespace rw {
Random::Restorer::Restorer() : _engine(CurrentRandom()), _saved(std::make_unique<std::mt19937>(_engine)) {}

Random::Restorer::~Restorer() {
    _engine = *_saved;
}

void Random::Seed(uint32_t seed) {
    CurrentRandom().seed(seed);
}

void Random::SeedFromDevice() {
    CurrentRandom().seed(std::random_device{}());
}

float Random::Range(float lo, float hi) {
    if (!(hi > lo)) return lo;
    // Own mapping instead of std::uniform_real_distribution: closed at both ends, same in every library.
    const double u = static_cast<double>(CurrentRandom()()) / static_cast<double>(std::mt19937::max());
    const float v = static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
    return v > hi ? hi : v;
}

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // Rejection sampling keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t x;
    do {
        x = CurrentRandom()();
    } while (x >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(x % span));
}

}  // namespace rw
