/*
 * Draws from one shared engine, so results depend on the seed and on the order of calls. A
 * Restorer copies the engine's whole state and writes it back when it goes.
 */
#include "engine/core/Random.h"

#include <random>

namespace rw {
namespace {
std::mt19937& Engine() {
    static std::mt19937 engine(5489u);
    return engine;
}
}  // namespace

struct Random::Restorer::Saved {
    std::mt19937 engine;
};

Random::Restorer::Restorer() : _saved(std::make_unique<Saved>(Saved{Engine()})) {}

Random::Restorer::~Restorer() {
    Engine() = _saved->engine;
}

void Random::Seed(uint32_t seed) {
    Engine().seed(seed);
}

void Random::SeedFromDevice() {
    Engine().seed(std::random_device{}());
}

float Random::Range(float lo, float hi) {
    // Written as a negation so that NaN bounds also return lo; no number is drawn.
    if (!(hi > lo)) return lo;
    // Own mapping instead of std::uniform_real_distribution: closed at both ends, same in every library.
    const double u = static_cast<double>(Engine()()) / static_cast<double>(std::mt19937::max());
    const float v = static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
    return v > hi ? hi : v;
}

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened first, because hi - lo can overflow an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // Rejection sampling keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t x;
    // For a span of 10, 2^32 % 10 is 6, so the top 6 of the 2^32 values are drawn again.
    do {
        x = Engine()();
    } while (x >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(x % span));
}

}  // namespace rw
