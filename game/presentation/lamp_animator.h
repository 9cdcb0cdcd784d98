#pragma once
// Swings a hanging lamp: Body turns ±30 degrees about its local x axis with a period of 2π
// seconds of game time, each lamp at its own random phase.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "engine/data/type_registry.h"

namespace game {

class LampAnimator : public engine::Component {
  public:
    engine::Ref<engine::Object> Body;

    void Start() override;
    void Update() override;
    // The lamp and its post reach some 5 units from the pivot.
    float OffscreenRadius() const override { return 6.f; }

    // The angle, in degrees, at game time `time` for a phase of `startOffset` radians.
    static float SwingAngle(double time, float startOffset);

  private:
    // Radians, drawn once before the first frame.
    float _startOffset = 0.f;
};

}  // namespace game
