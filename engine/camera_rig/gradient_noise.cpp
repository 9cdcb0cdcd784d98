#include "engine/camera_rig/gradient_noise.h"

#include <cmath>

namespace engine {

namespace {

uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// Slope in -1..1 at a whole number.
float Gradient(int64_t at, uint32_t seed) {
    const uint32_t h = Hash(uint32_t(at) ^ Hash(seed + 0x9e3779b9u));
    return float(h & 0xffffu) / 32767.5f - 1.f;
}

}  // namespace

float GradientNoise(float x, uint32_t seed) {
    const float cell = std::floor(x);
    const float f = x - cell;
    const auto i = int64_t(cell);
    const float a = Gradient(i, seed) * f;
    const float b = Gradient(i + 1, seed) * (f - 1.f);
    const float fade = f * f * f * (f * (f * 6.f - 15.f) + 10.f);
    // One-dimensional gradient noise peaks at half a slope; scale to the full range.
    return 2.f * (a + (b - a) * fade);
}

}  // namespace engine
