#pragma once
// Limits for Limited: 0 to 1, clamped when set from code (fill amounts, blend weights).

#include "engine/core/math.h"

namespace engine {

struct UnitInterval {
    static constexpr const char* kLimits = "from 0 to 1";
    static bool Accepts(float v) { return v >= 0.f && v <= 1.f; }
    static float Fix(float v) { return Clamp01(v); }
};

}  // namespace engine
