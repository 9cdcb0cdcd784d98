#pragma once
// The noise stage of the virtual camera on the same object: the profile's motion, scaled by the
// amplitude gain and run faster or slower by the frequency gain. A gain of 0 keeps the camera
// still; shakes raise it for a while.

#include "engine/camera_rig/camera_state.h"
#include "engine/camera_rig/noise_profile.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/data/type_registry.h"

namespace engine {

class CameraNoise : public Component {
  public:
    AssetRef<NoiseProfile> profile;  // none: no motion
    float amplitudeGain = 1.f;
    float frequencyGain = 1.f;
    int seed = 0;

    // Advances noise time by deltaTime × frequencyGain and adds the offsets to the corrections.
    void Apply(CameraState& state, float deltaTime);
    float NoiseTime() const { return time_; }

  private:
    // Accumulated, so a change of frequency gain changes the pace without a jump.
    float time_ = 0.f;
};

}  // namespace engine
