#pragma once

#include <cstdint>
#include <memory>
#include <random>

namespace rw {

// The engine's random generator (32-bit Mersenne twister), one per engine context. Seeded from the device
// at start unless a seed is given; tests and simulations always seed, and the same seed gives the same
// sequence.
class Random {
  public:
    static void Seed(uint32_t seed);
    static void SeedFromDevice();
    // A float in the closed range [lo, hi]; lo when hi <= lo.
    static float Range(float lo, float hi);
    // An int in the half-open range [lo, hi); lo when hi <= lo.
    static int Range(int lo, int hi);
    static float Value() { return Range(0.0f, 1.0f); }

    // While one lives, what is drawn does not count: when it goes, the current context's generator is back
    // where it was.
    class Restorer {
      public:
        Restorer();
        ~Restorer();
        Restorer(const Restorer&) = delete;
        Restorer& operator=(const Restorer&) = delete;

      private:
        std::mt19937& _engine;
        std::unique_ptr<std::mt19937> _saved;
    };
};

// The current engine context's generator.
std::mt19937& CurrentRandom();

}  // namespace rw
