#pragma once
// Turns toward a target object after all per-frame updates, while the target exists, then adds
// a fixed extra rotation.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/data/type_registry.h"
#include "engine/vars/value_ref.h"

namespace game {

class LookAtTargetObject : public engine::Component {
  public:
    engine::ObjectRef target;
    // A zero vector becomes (0, 1, 0).
    engine::vec3 worldUp{0.f, 1.f, 0.f};
    // Euler degrees, composed after the look rotation.
    engine::vec3 postRotation{0.f};

    void LateUpdate() override;
};

}  // namespace game
