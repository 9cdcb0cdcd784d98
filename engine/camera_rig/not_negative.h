#pragma once
// Limits for Limited: 0 or more (durations, damping times); code that sets less gets 0.

namespace engine {

struct NotNegative {
    static constexpr const char* kLimits = "of 0 or more";
    static bool Accepts(float v) { return v >= 0.f; }
    static float Fix(float v) { return v >= 0.f ? v : 0.f; }
};

}  // namespace engine
