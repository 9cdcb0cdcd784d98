#pragma once
// A one-shot trigger: the first collider to enter is moved onto the area's spot (height kept) and
// the curve is announced.

#include "engine/core/component.h"
#include "engine/data/type_registry.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal.h"

namespace game {

class TurnArea : public engine::Component {
  public:
    float curveRotation = 0.f;
    engine::AssetRef<engine::SharedFloat> playerRotationAmount;
    engine::AssetRef<engine::Signal> onCurve;

    void OnTriggerEnter(engine::Collider& other) override;

    bool HasEnter() const { return hasEnter; }

  private:
    bool hasEnter = false;
};

}  // namespace game
