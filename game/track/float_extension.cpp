#include "game/track/float_extension.h"

#include <cmath>

namespace game {

bool FloatExtension::Between(float val, float min, float max) {
    return val >= min && val <= max;
}

float FloatExtension::Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

float FloatExtension::Round(float val, int digits) {
    float p = std::pow(10.f, static_cast<float>(digits));
    // nearbyint follows the default rounding mode, which sends halves to even.
    return std::nearbyint(val * p) / p;
}

}  // namespace game
