#pragma once

#include "engine/core/math.h"

namespace game {

// The curve's values at one parameter of one segment.
struct PointInfo {
    float Time = 0.f;
    engine::vec3 Position{0.f};
    engine::vec3 Velocity{0.f};
    engine::vec3 Acceleration{0.f};
    float Curvature = 0.f;
    bool Enabled = false;

    PointInfo() = default;
    // Evaluates the segment a..d at the fractional part of t (1.0 gives the start, a); Time
    // keeps t as given.
    PointInfo(engine::vec3 a, engine::vec3 b, engine::vec3 c, engine::vec3 d, float t,
              bool enabled);
};

}  // namespace game
