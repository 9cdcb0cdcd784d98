#pragma once
// Cubic Bezier curve through four control points a, b, c, d. t is not clamped: values outside
// 0..1 extrapolate the cubic.

#include "engine/core/math.h"

namespace game {

class Bezier {
  public:
    Bezier() = delete;

    static engine::vec3 EvaluateSpace(engine::vec3 a, engine::vec3 b, engine::vec3 c,
                                      engine::vec3 d, float t);
    // First derivative with respect to t.
    static engine::vec3 EvaluateVelocity(engine::vec3 a, engine::vec3 b, engine::vec3 c,
                                         engine::vec3 d, float t);
    // Second derivative with respect to t.
    static engine::vec3 EvaluateAcceleration(engine::vec3 a, engine::vec3 b, engine::vec3 c,
                                             engine::vec3 d, float t);
    // Signed curvature of the top view (x-z plane); y takes no part. NaN where the horizontal
    // velocity is exactly zero.
    static float EvaluateCurvature(engine::vec3 a, engine::vec3 b, engine::vec3 c, engine::vec3 d,
                                   float t);
};

}  // namespace game
