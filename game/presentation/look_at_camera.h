#pragma once
// Turns toward the main camera after all per-frame updates (labels and sprites that face the
// view), optionally keeping its starting rotation on top and adding a fixed extra rotation.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/data/type_registry.h"

namespace game {

class LookAtCamera : public engine::Component {
  public:
    // A zero vector becomes (0, 1, 0) on the first frame.
    engine::vec3 worldUp{0.f, 1.f, 0.f};
    bool KeepOriginalRotation = false;
    // Euler degrees, composed last.
    engine::vec3 additionalRotation{0.f};

    void Start() override;
    void LateUpdate() override;

  private:
    engine::quat _original = engine::kIdentity;
};

}  // namespace game
