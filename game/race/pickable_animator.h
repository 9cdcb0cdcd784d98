#pragma once
// Bobs its object up and down around where it stood before its first frame, on the game clock,
// so a paused game holds it still.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/data/type_registry.h"

namespace game {

class PickableAnimator : public engine::Component {
  public:
    // Radians per second.
    float Speed = 5.f;
    // Local units.
    float Amplitude = 0.125f;

    void Start() override;
    void Update() override;
    // A bob out of sight is not missed.
    float OffscreenRadius() const override { return 3.f; }

  private:
    engine::vec3 _startPosition{0.f};

    IMMUNE_REFLECT(PickableAnimator);
};

}  // namespace game
