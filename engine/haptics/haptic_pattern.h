#pragma once
// The kinds of one-shot haptic feedback, numbered as scene data stores them, and what each one is
// on a device that only knows strength and duration.

namespace engine {

enum class HapticPattern {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    None,
};

constexpr int kHapticPatternCount = 10;

// "HeavyImpact" and so on.
const char* HapticPatternName(HapticPattern pattern);

// One vibration: strength 0 to 1, sharpness 0 (a soft, low rumble) to 1 (a crisp tick), length.
struct HapticPulse {
    float strength = 0.f;
    float sharpness = 0.f;
    float seconds = 0.f;
};

// None is a pulse of no strength and no length.
HapticPulse PulseOf(HapticPattern pattern);

}  // namespace engine
