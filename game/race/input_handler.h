#pragma once
// Turns a horizontal drag of the primary pointer into the shared per-frame sideways step, and
// announces the first press of each level.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/data/type_registry.h"
#include "engine/input/pointer_state.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal.h"

#include <optional>

namespace game {

class InputHandler : public engine::Component {
  public:
    // Output: this frame's sideways step.
    engine::AssetRef<engine::SharedFloat> horizontal;
    // Gain from a fraction of the screen width to a sideways step.
    engine::AssetRef<engine::SharedFloat> speed;
    // 1 follows the finger exactly; less lags and smooths.
    engine::AssetRef<engine::SharedFloat> Snappiness;
    engine::AssetRef<engine::SharedBool> allowHorizontal;
    engine::AssetRef<engine::Signal> mouseDown;
    // x: the smoothed displacement; y 0, z 1 once a drag has moved.
    engine::vec3 inputDelta{0.f};
    // Smoothed displacement, fraction of the screen width per frame.
    float lastDeltaX = 0.f;

    void Update() override;

    void OnLevelLoaded();

  private:
    void Drag(const engine::PointerState& pointer, float screenWidth);

    bool _mouseDowRaised = false;
    // Pointer x of the previous frame of the press under way.
    std::optional<float> initialTouchPos;

    IMMUNE_REFLECT(InputHandler);
};

}  // namespace game
