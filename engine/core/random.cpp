/*
 * Turns raw 32-bit draws into bounded integers and floats, and swaps the stream's state out for
 * the life of a scope.
 */
#include "engine/core/random.h"

namespace engine {

RandomScope::RandomScope(Random& random, uint32_t seed) : random_(random), saved_(random.engine_) {
    random_.engine_.seed(seed);
}

RandomScope::~RandomScope() {
    random_.engine_ = saved_;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Subtracting in 64 bits avoids int overflow for wide ranges. For a span of 3 the limit is
    // 4294967295, so just the top raw value is redrawn.
    uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    // Rejection sampling keeps the result uniform and independent of the standard library.
    uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    uint64_t r;
    do r = engine_();
    while (r >= limit);
    return int(int64_t(min) + int64_t(r % span));
}

float Random::Value() {
    return float(engine_() >> 8) / float((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace engine
