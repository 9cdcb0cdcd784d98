#pragma once
// Smooth noise along one axis, in -1..1 and 0 at whole numbers, the same on every platform for a
// seed: gradients at whole numbers come from an integer hash and blend with a quintic fade.

#include <cstdint>

namespace engine {

float GradientNoise(float x, uint32_t seed);

}  // namespace engine
