#pragma once
// Haptics through the browser's vibration call; nothing where the browser has none (desktop
// browsers, iOS).

#include "engine/haptics/haptics.h"

namespace engine {

class VibrationHaptics : public Haptics {
  protected:
    void Vibrate(HapticPattern pattern, const HapticPulse& pulse) override;
    void VibrateContinuous(const HapticPulse& pulse) override;
    void Stop() override;
};

}  // namespace engine
