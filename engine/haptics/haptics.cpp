#include "engine/haptics/haptics.h"

#include "engine/core/math.h"

#include <algorithm>

namespace engine {

namespace {

HapticPulse Clamped(HapticPulse p) {
    return {Clamp01(p.strength), Clamp01(p.sharpness), std::max(p.seconds, 0.f)};
}

}  // namespace

void Haptics::PlayPattern(HapticPattern pattern) {
    const HapticPulse pulse = Clamped(PulseOf(pattern));
    if (!enabled_ || pulse.strength <= 0.f) return;
    Vibrate(pattern, pulse);
}

void Haptics::StartContinuous(float intensity, float sharpness, float seconds) {
    if (enabled_) VibrateContinuous(Clamped({intensity, sharpness, seconds}));
}

// A vibration started before output went off still ends when asked.
void Haptics::StopContinuous() {
    Stop();
}

}  // namespace engine
