#include "engine/platform/web/vibration_haptics.h"

#include <emscripten/emscripten.h>

#include <cmath>

namespace {

// The vibration call knows only lengths: a pulse is as long as it is, at the motor's strength.
// clang-format off
EM_JS(void, immune_vibrate, (int milliseconds), {
    if (typeof navigator !== 'undefined' && navigator.vibrate) navigator.vibrate(milliseconds);
});
// clang-format on

int Milliseconds(const engine::HapticPulse& pulse) {
    return pulse.strength > 0.f ? int(std::lround(pulse.seconds * 1000.f)) : 0;
}

}  // namespace

namespace engine {

void VibrationHaptics::Vibrate(HapticPattern, const HapticPulse& pulse) {
    if (int ms = Milliseconds(pulse); ms > 0) immune_vibrate(ms);
}

void VibrationHaptics::VibrateContinuous(const HapticPulse& pulse) {
    if (int ms = Milliseconds(pulse); ms > 0) immune_vibrate(ms);
}

void VibrationHaptics::Stop() {
    immune_vibrate(0);
}

}  // namespace engine
