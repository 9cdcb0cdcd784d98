#pragma once
// Shakes its own object's position once per Shake: a running shake jumps to its end first, so
// shakes never pile up. On a camera the rig poses, shake a virtual camera's noise instead
// (CameraRigShake): the rig writes the camera after tweens run.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/data/type_registry.h"
#include "engine/tween/ease.h"

namespace game {

class CameraShake : public engine::Component {
  public:
    float shakeDuration = 0.3f;
    engine::Ease shakeEase = engine::Ease::Unset;
    // World units per axis.
    engine::vec3 shakeStrenght{0.3f, 0.3f, 0.f};
    int vibrato = 10;
    // Degrees of turn between swings, 0..180.
    float randomness = 90.f;

    void Shake();
};

}  // namespace game
