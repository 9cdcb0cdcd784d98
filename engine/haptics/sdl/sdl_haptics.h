#pragma once
// Haptics on a desktop: the rumble of the first game controller, found again whenever none is
// attached. Without a controller every request is dropped.

#include "engine/haptics/haptics.h"

struct _SDL_GameController;

namespace engine {

class SdlHaptics : public Haptics {
  public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    bool HasDevice();

  protected:
    void Vibrate(HapticPattern pattern, const HapticPulse& pulse) override;
    void VibrateContinuous(const HapticPulse& pulse) override;
    void Stop() override;

  private:
    void Rumble(const HapticPulse& pulse);
    _SDL_GameController* Controller();

    bool initialised_ = false;
    _SDL_GameController* controller_ = nullptr;
};

}  // namespace engine
