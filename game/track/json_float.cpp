#include "game/track/json_float.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace game {

namespace {

// Doubles from here on round to infinity when converted to float.
const double kFloatOverflow = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);

}  // namespace

double JsonFloatValue(float f) {
    if (!std::isfinite(f)) return f;
    // fmt and strtod, as the browser build's C++ library has no float to_chars.
    const double shortest = std::strtod(fmt::format("{}", f).c_str(), nullptr);
    return static_cast<float>(shortest) == f ? shortest : static_cast<double>(f);
}

bool ReadJsonFloat(const nlohmann::json& value, float& out, std::string& problem) {
    if (!value.is_number()) {
        problem = fmt::format("expected a number, found {}", value.type_name());
        return false;
    }
    double d = value.get<double>();
    // Doubles slightly above the largest float still pass, because the conversion rounds them down
    // to it.
    if (!std::isfinite(d) || std::fabs(d) >= kFloatOverflow) {
        problem = fmt::format("{} is not a finite float", d);
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

}  // namespace game
