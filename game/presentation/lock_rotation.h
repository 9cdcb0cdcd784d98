#pragma once
// Keeps its object's world orientation from creation while its parent turns.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/data/type_registry.h"

namespace game {

class LockRotation : public engine::Component {
  public:
    void Awake() override;
    void Update() override;

  private:
    engine::quat initialRotation = engine::kIdentity;
};

}  // namespace game
