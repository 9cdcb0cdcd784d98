/*
 * Turns a damping time into the fraction of a gap to close this frame.
 */
#include "engine/camera_rig/damping.h"

#include <cmath>

namespace engine {

float DampedFraction(float dampingTime, float deltaTime) {
    if (dampingTime <= 0.f) return 1.f;
    if (deltaTime <= 0.f) return 0.f;
    constexpr float kLn100 = 4.60517019f;
    // With a damping of 1 second, 0.5 seconds closes 90%; a second such step leaves 1%, the same
    // as one full second.
    return 1.f - std::exp(-kLn100 * deltaTime / dampingTime);
}

}  // namespace engine
