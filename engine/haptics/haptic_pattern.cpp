#include "engine/haptics/haptic_pattern.h"

namespace engine {

namespace {

struct PatternInfo {
    const char* name;
    HapticPulse pulse;
};

// Impacts are short taps growing in strength; the notifications last longer, a failure the
// longest and dullest so that it reads as bad without looking.
constexpr PatternInfo kPatterns[kHapticPatternCount] = {
    {"Selection", {0.30f, 0.90f, 0.020f}},   {"Success", {0.60f, 0.70f, 0.150f}},
    {"Warning", {0.70f, 0.50f, 0.200f}},     {"Failure", {0.90f, 0.30f, 0.300f}},
    {"LightImpact", {0.35f, 0.80f, 0.040f}}, {"MediumImpact", {0.60f, 0.60f, 0.060f}},
    {"HeavyImpact", {1.00f, 0.40f, 0.090f}}, {"RigidImpact", {0.80f, 1.00f, 0.040f}},
    {"SoftImpact", {0.50f, 0.20f, 0.080f}},  {"None", {0.f, 0.f, 0.f}},
};

const PatternInfo& InfoOf(HapticPattern pattern) {
    const int index = int(pattern);
    return kPatterns[index >= 0 && index < kHapticPatternCount ? index : int(HapticPattern::None)];
}

}  // namespace

const char* HapticPatternName(HapticPattern pattern) {
    return InfoOf(pattern).name;
}

HapticPulse PulseOf(HapticPattern pattern) {
    return InfoOf(pattern).pulse;
}

}  // namespace engine
