/*
 * Converts between floats and the doubles JSON numbers are held in, by way of decimal text going
 * out and a range check coming in.
 */
#include "game/track/json_float.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace game {

namespace {

// Doubles from here on round to infinity when converted to float.
const double kFloatOverflow = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);

}  // namespace

double JsonFloatValue(float f) {
    if (!std::isfinite(f)) return f;
    // Widening 0.1f directly would store 0.10000000149011612; going through the text "0.1" stores
    // 0.1.
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, f);
    double shortest = 0.0;
    std::from_chars(text, written.ptr, shortest);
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
