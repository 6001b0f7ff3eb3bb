#pragma once

#include <cstdint>
#include <memory>

namespace rw {

// The engine's one random generator (32-bit Mersenne twister). Seeded from the device at start unless a
// seed is given; tests and simulations always seed, and the same seed gives the same sequence.
class Random {
  public:
    static void Seed(uint32_t seed);
    static void SeedFromDevice();
    // A float in the closed range [lo, hi]; lo when hi <= lo.
    static float Range(float lo, float hi);
    // An int in the half-open range [lo, hi); lo when hi <= lo.
    static int Range(int lo, int hi);
    static float Value() { return Range(0.0f, 1.0f); }

    // While one lives, what is drawn does not count: when it goes, the generator is back where it was.
    class Restorer {
      public:
        Restorer();
        ~Restorer();
        Restorer(const Restorer&) = delete;
        Restorer& operator=(const Restorer&) = delete;

      private:
        struct Saved;
        std::unique_ptr<Saved> _saved;
    };
};

}  // namespace rw
