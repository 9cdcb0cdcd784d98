#pragma once
// The haptics front of the UI kit: named feedback moments become haptics requests. The one-shot
// patterns honour the vibration switch; the continuous vibration does not.

#include "engine/core/component.h"
#include "engine/data/type_registry.h"
#include "engine/haptics/haptic_pattern.h"
#include "engine/vars/shared_value.h"

namespace game {

class VibrationBehaviour : public engine::Component {
  public:
    engine::AssetRef<engine::SharedBool> vibrationStatus;
    float loopInstensity = 0.2f;
    float loopSharpness = 0.75f;
    float loopDuration = 1.f;

    void Start() override;

    void Light();
    void Soft();
    void Medium();
    void Heavy();
    void Success();
    void Failure();
    // A pattern by its number (0 selection ... 9 none); other numbers fail the call.
    void Custom(int type);
    void StartLoop();
    void CustomLoop(float intensity, float sharpness, float duration);
    void StopLoop();

  protected:
    void StartVibration(engine::HapticPattern type);

  private:
    IMMUNE_REFLECT(VibrationBehaviour);
};

}  // namespace game
