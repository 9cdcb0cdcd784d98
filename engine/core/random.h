#pragma once
// The one shared, seedable random generator. Results depend only on the seed, on every platform.

#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    static void Seed(uint32_t seed);
    // Integer in [min, max); min when the range is empty.
    static int Range(int min, int max);
    // Float in [min, max].
    static float Range(float min, float max);
    // Float in [0, 1].
    static float Value();

  private:
    static std::mt19937& Engine();
};

}  // namespace engine
