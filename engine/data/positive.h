#pragma once
// Limits for Limited: above 0 (sizes and scale factors, which later divide). No value fixes a
// zero or negative one, so code that sets one fails at once, naming the value.

#include <stdexcept>
#include <string>

namespace engine {

struct Positive {
    static constexpr const char* kLimits = "above 0";
    static bool Accepts(float v) { return v > 0.f; }
    static float Fix(float v) {
        if (!Accepts(v))
            throw std::out_of_range("expected a value above 0, got " + std::to_string(v));
        return v;
    }
};

}  // namespace engine
