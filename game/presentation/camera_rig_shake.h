#pragma once
// A shake through the rig: raises the noise amplitude gain of the virtual camera on the same
// object to `intensity` for `time` seconds of game time, then sets it to 0. A new shake restarts
// the timer.

#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/data/type_registry.h"

namespace game {

class CameraRigShake : public engine::Component {
  public:
    // Replaced at creation by the virtual camera on this object.
    engine::Ref<engine::VirtualCamera> rigVirtualCamera;
    float intensity = 1.f;
    // Seconds.
    float time = 0.3f;

    void Awake() override;
    void Update() override;

    void ShakeCamera();
    void SetAmplitude(float value);
    float ShakeTimer() const { return _shakeTimer; }

  private:
    // Seconds of shake left; 0 or less when idle.
    float _shakeTimer = 0.f;
};

}  // namespace game
