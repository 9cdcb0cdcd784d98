#pragma once
// The haptics service: one-shot patterns and a continuous vibration, switched on and off as a
// whole. Backends only turn vibrations into device requests; a world's service is a log of
// requests unless its shell gives it a device.

#include "engine/haptics/haptic_pattern.h"

namespace engine {

class Haptics {
  public:
    virtual ~Haptics() = default;

    // While output is off every request but a stop is dropped.
    void SetOutputEnabled(bool enabled) { enabled_ = enabled; }
    bool OutputEnabled() const { return enabled_; }

    // A pattern of no strength (None) requests nothing.
    void PlayPattern(HapticPattern pattern);
    // Replaces a continuous vibration under way.
    void StartContinuous(float intensity, float sharpness, float seconds);
    void StopContinuous();

  protected:
    // Values arrive clamped: strength and sharpness 0 to 1, seconds at least 0.
    virtual void Vibrate(HapticPattern pattern, const HapticPulse& pulse) = 0;
    virtual void VibrateContinuous(const HapticPulse& pulse) = 0;
    virtual void Stop() = 0;

  private:
    bool enabled_ = true;
};

}  // namespace engine
