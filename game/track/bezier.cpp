/*
 * Evaluates the cubic and its two derivatives as weighted sums of the control points, then
 * combines the derivatives into curvature. Nothing is stored between calls.
 */
#include "game/track/bezier.h"

#include <limits>

namespace game {

using engine::vec3;

vec3 Bezier::EvaluateSpace(vec3 a, vec3 b, vec3 c, vec3 d, float t) {
    float u = 1.f - t;
    // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
    return u * u * u * a + 3.f * u * u * t * b + 3.f * u * t * t * c + t * t * t * d;
}

vec3 Bezier::EvaluateVelocity(vec3 a, vec3 b, vec3 c, vec3 d, float t) {
    return (-3.f * t * t + 6.f * t - 3.f) * a + (9.f * t * t - 12.f * t + 3.f) * b +
           (6.f * t - 9.f * t * t) * c + 3.f * t * t * d;
}

vec3 Bezier::EvaluateAcceleration(vec3 a, vec3 b, vec3 c, vec3 d, float t) {
    return (6.f - 6.f * t) * a + (18.f * t - 12.f) * b + (6.f - 18.f * t) * c + 6.f * t * d;
}

float Bezier::EvaluateCurvature(vec3 a, vec3 b, vec3 c, vec3 d, float t) {
    vec3 v = EvaluateVelocity(a, b, c, d, t);
    vec3 w = EvaluateAcceleration(a, b, c, d, t);
    float denominator = std::pow(v.x * v.x + v.z * v.z, 1.5f);
    if (denominator == 0.f) return std::numeric_limits<float>::quiet_NaN();
    // Positive when the path bends from +x toward +z: velocity (1, 0) with acceleration (0, 1)
    // gives 1.
    return (v.x * w.z - v.z * w.x) / denominator;
}

}  // namespace game
