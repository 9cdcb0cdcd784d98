#pragma once
// A seedable random stream; a world owns one. Results depend only on the seed, on every
// platform (its own distributions over mt19937).

#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    explicit Random(uint32_t seed) : engine_(seed) {}

    void Seed(uint32_t seed) { engine_.seed(seed); }
    // Integer in [min, max); min when the range is empty.
    int Range(int min, int max);
    // Float in [min, max].
    float Range(float min, float max);
    // Float in [0, 1].
    float Value();

  private:
    friend class RandomScope;
    std::mt19937 engine_;
};

// While it lives, the stream draws from a stream of its own seed; afterwards it goes on where it
// was. Seeded looks (decor) then never shift the game's random choices.
class RandomScope {
  public:
    RandomScope(Random& random, uint32_t seed);
    ~RandomScope();
    RandomScope(const RandomScope&) = delete;
    RandomScope& operator=(const RandomScope&) = delete;

  private:
    Random& random_;
    std::mt19937 saved_;
};

}  // namespace engine
