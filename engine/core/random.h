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
    friend class RandomScope;
    static std::mt19937& Engine();
};

// While it lives, the shared generator draws from a stream of its own seed; afterwards the shared
// stream goes on where it was. Seeded looks (decor) then never shift the game's random choices.
class RandomScope {
  public:
    explicit RandomScope(uint32_t seed);
    ~RandomScope();
    RandomScope(const RandomScope&) = delete;
    RandomScope& operator=(const RandomScope&) = delete;

  private:
    std::mt19937 saved_;
};

}  // namespace engine
