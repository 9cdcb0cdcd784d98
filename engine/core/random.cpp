/*
 * Draws every number from one function-local generator with a fixed starting seed, whose whole
 * state a scope object copies on entry and puts back on exit.
 */
#include "engine/core/random.h"

namespace engine {

std::mt19937& Random::Engine() {
    static std::mt19937 engine(12345u);
    return engine;
}

RandomScope::RandomScope(uint32_t seed) : saved_(Random::Engine()) {
    Random::Engine().seed(seed);
}

RandomScope::~RandomScope() {
    Random::Engine() = saved_;
}

void Random::Seed(uint32_t seed) {
    Engine().seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    // Rejection sampling keeps the result uniform and independent of the standard library.
    uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    // With a span of 10, 2^32 % 10 is 6, so draws from 4294967290 up are thrown away and drawn
    // again.
    uint64_t r;
    do r = Engine()();
    while (r >= limit);
    return int(int64_t(min) + int64_t(r % span));
}

float Random::Value() {
    return float(Engine()() >> 8) / float((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace engine
